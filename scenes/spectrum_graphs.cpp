#include "scenes/spectrum_graphs.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int kBarCount = 32;
constexpr int kLineBins = 64;

// The graphs are drawn in a frame where x runs along the world's -z from
// z = 40 and y along the world's x, at height `level`.
void enterGraphPlane(float level, float along)
{
    glPushMatrix();
    glTranslatef(0, level, 0);
    glRotatef(90, 1, 0, 0);
    glRotatef(90, 0, 0, -1);
    glTranslatef(along - 40.0f, 0, 0);
}

} // namespace

float spectrumHeight(float value, float scale)
{
    return scale * std::log10(value > 0.0f ? value : kSpectrumFloor);
}

void drawSpectrumBars(const Spectrum& bins, float alpha)
{
    glColor4f(0.2f, 0.3f, 0.4f, alpha);
    for (int i = 0; i < kBarCount; ++i) {
        enterGraphPlane(-15.0f, 2.5f * static_cast<float>(i));
        const float h = spectrumHeight(bins[i], 5.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1, h, 0);
        glVertex3f(1, h, 0);
        glVertex3f(1, -h, 0);
        glVertex3f(-1, -h, 0);
        glEnd();
        glPopMatrix();
    }
}

void drawSpectrumLine(const Spectrum& bins)
{
    glDisable(GL_BLEND);
    glColor3f(0, 0, 0);
    float u = spectrumHeight(bins[0], 7.5f);
    for (int i = 0; i < kLineBins; ++i) {
        enterGraphPlane(-5.0f, 1.25f * static_cast<float>(i));
        const float w = spectrumHeight(bins[i], 7.5f);
        glBegin(GL_LINES);
        glVertex3f(0, u, 0);
        glVertex3f(1.25f, w, 0);
        glVertex3f(0, -u, 0);
        glVertex3f(1.25f, -w, 0);
        glEnd();
        glPopMatrix();
        u = w;
    }
}
