#include "scenes/spectrum_graphs.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int kBarCount = 32;
constexpr int kLineBins = 64;

// A point of the graphs' plane at height `level`: `along` runs along the
// world's -z from z = 40, `across` along the world's x. Placed here rather
// than by a matrix per bar, so each graph is one draw.
void graphVertex(float level, float along, float across)
{
    glVertex3f(across, level, 40.0f - along);
}

} // namespace

float spectrumHeight(float value, float scale)
{
    return scale * std::log10(value > 0.0f ? value : kSpectrumFloor);
}

void drawSpectrumBars(const Spectrum& bins, float alpha)
{
    glColor4f(0.2f, 0.3f, 0.4f, alpha);
    glBegin(GL_QUADS);
    for (int i = 0; i < kBarCount; ++i) {
        const float centre = 2.5f * static_cast<float>(i);
        const float h = spectrumHeight(bins[i], 5.0f);
        graphVertex(-15.0f, centre - 1.0f, h);
        graphVertex(-15.0f, centre + 1.0f, h);
        graphVertex(-15.0f, centre + 1.0f, -h);
        graphVertex(-15.0f, centre - 1.0f, -h);
    }
    glEnd();
}

void drawSpectrumLine(const Spectrum& bins)
{
    glDisable(GL_BLEND);
    glColor3f(0, 0, 0);
    float u = spectrumHeight(bins[0], 7.5f);
    glBegin(GL_LINES);
    for (int i = 0; i < kLineBins; ++i) {
        const float along = 1.25f * static_cast<float>(i);
        const float w = spectrumHeight(bins[i], 7.5f);
        graphVertex(-5.0f, along, u);
        graphVertex(-5.0f, along + 1.25f, w);
        graphVertex(-5.0f, along, -u);
        graphVertex(-5.0f, along + 1.25f, -w);
        u = w;
    }
    glEnd();
}
