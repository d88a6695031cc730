#include "scenes/metaball_field.h"

#include <algorithm>
#include <cmath>

float metaballSpread(float partTimeMs)
{
    return std::min(partTimeMs * 0.00015f, 0.6f);
}

MetaballSources placeMetaballSources(float spread, float ticks)
{
    MetaballSources sources;
    const float flat = 30.0f * spread * spread; // x and y spread slower than z at first
    for (int i = 0; i < kMetaballCount; ++i) {
        const float b = static_cast<float>(i);
        sources[i].x = flat * std::sin((0.03f * b + 0.2f) * ticks) * std::cos(0.02f * ticks);
        sources[i].y = flat * std::sin(0.04f * ticks) * std::cos((0.02f * b + 0.18f) * ticks + 0.2f * b);
        sources[i].z = 30.0f * spread * std::sin(0.01f * ticks) * std::sin((0.04f * b + 0.15f) * ticks + 0.4f * b);
    }
    return sources;
}

void fillMetaballField(const MetaballSources& sources, MetaballField& field)
{
    // The squared distance splits into one term per axis, so each source's
    // terms are worked out once per grid line instead of once per point. The
    // sums and their order stay those of the formula, so are the values.
    std::array<std::array<float, kGridSide>, kMetaballCount> dx2, dy2, dz2;
    for (int b = 0; b < kMetaballCount; ++b)
        for (int i = 0; i < kGridSide; ++i) {
            const float grid = static_cast<float>(kGridMin + i);
            dx2[b][i] = (grid - sources[b].x) * (grid - sources[b].x);
            dy2[b][i] = (grid - sources[b].y) * (grid - sources[b].y);
            dz2[b][i] = (grid - sources[b].z) * (grid - sources[b].z);
        }
    std::array<float, kMetaballCount> weights;
    for (int b = 0; b < kMetaballCount; ++b)
        weights[b] = static_cast<float>(b + 2);

    float* value = field.data();
    for (int z = 0; z < kGridSide; ++z)
        for (int y = 0; y < kGridSide; ++y, value += kGridSide) {
            std::array<float, kGridSide> sum{};
            for (int b = 0; b < kMetaballCount; ++b) {
                const float yz = dy2[b][y];
                const float zz = dz2[b][z];
                for (int x = 0; x < kGridSide; ++x)
                    sum[x] += weights[b] / (dx2[b][x] + yz + zz + 0.1f);
            }
            std::copy(sum.begin(), sum.end(), value);
        }
}
