// A radial zoom blur of the small target: repeated slightly enlarged redraws
// of copy1024 onto itself, in an off-screen 1024x1024 area that stands for
// the screen and its 256 rows above.
#pragma once

// Small target into the lower-left 256x256 corner of copy1024.
void grabSmallTarget();

// scale: enlargement per iteration as a fraction of 1024 pixels on each side,
// at least 0.
// The area starts black, as the screen does when a frame starts, and its
// lower 1024x768 ends on the screen, as if the screen had been the area.
void zoomBlurPass(float scale, float alpha, int count);

// Makes copy1024 black, as if the blur had only ever seen black screens:
// its content outside the grabbed corner carries from one pass to the next.
void clearZoomBlur();
