// A flat ribbon of quads along a Bezier curve, growing from a start parameter.
#pragma once

#include "math/bezier_curve.h"

#include <algorithm>

// Calls step(u, v) for each quad of a ribbon from parameter `start` over
// `growth`: steps of 0.01 while u is below start + 1 and start + growth - 0.01,
// so nothing for a growth below 0.01 and at most about 100 quads.
template <class Step>
void forEachRibbonStep(float start, float growth, Step&& step)
{
    if (growth < 0.0f)
        return;
    const float end = std::min(start + 1.0f, start + growth - 0.01f);
    for (float u = start; u < end;) {
        const float v = u + 0.01f;
        step(u, v);
        u = v;
    }
}

// Draws the ribbon of forEachRibbonStep as quads of half-width `halfWidth`
// in the plane of constant z (narrower where the curve runs along z). The
// colour is three times (red, green, blue), drawn flat, the same in every
// pixel; smooth shading is left on. Texturing, blending, fog and depth
// testing are the caller's. Nothing, not even the colour, for a negative
// growth.
void drawCurveRibbon(const BezierCurve& curve, float start, float growth, float halfWidth, float red, float green,
                     float blue);
