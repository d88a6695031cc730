// A radial zoom blur of the small target: repeated slightly enlarged redraws
// of copy1024 onto itself, in an off-screen 1024x1024 area.
#pragma once

// Small target into the lower-left 256x256 corner of copy1024.
void grabSmallTarget();

// scale: enlargement per iteration as a fraction of 1024 pixels on each side.
void zoomBlurPass(float scale, float alpha, int count);
