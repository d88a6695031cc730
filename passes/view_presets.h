// Projections and fog that the scenes ask for. Both projections also set the
// viewport to the size they are given.
#pragma once

// One unit per pixel, origin top-left, y down; depth, culling, lighting and fog off.
void setOrtho2D(int width, int height);

// 45 degrees vertical, aspect 4/3 whatever the viewport, near 0.5, far 500.
void setPerspective(float width, float height);

// Linear depth fog from `start` to `end` (eye distance) towards the colour.
void setLinearFog(float red, float green, float blue, float start, float end);
