#include "scenes/metaball_field.h"
#include "scenes/particle_cloud.h"
#include "scenes/spectrum_graphs.h"
#include "tests/support/cloud_comparison.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

float fieldAt(const MetaballField& field, int x, int y, int z)
{
    return field[static_cast<size_t>(metaballFieldIndex(x, y, z))];
}

TEST(MetaballField, AtSpreadZeroTheSourcesMakeOneBallOfRadiusJustUnderElevenPointFour)
{
    const MetaballSources sources = placeMetaballSources(metaballSpread(0.0f), 854.0f);
    for (const Vec3& source : sources)
        EXPECT_EQ(length(source), 0.0f);
    const auto field = std::make_unique<MetaballField>();
    fillMetaballField(sources, *field);

    int particles = 0;
    for (int z = -15; z <= 14; ++z)
        for (int y = -15; y <= 14; ++y)
            for (int x = -15; x <= 14; ++x) {
                const float d2 = static_cast<float>(x * x + y * y + z * z);
                const float value = fieldAt(*field, x, y, z);
                ASSERT_NEAR(value, 65.0f / (d2 + 0.1f), 1e-5f * value) << x << " " << y << " " << z;
                EXPECT_EQ(value > 0.5f, d2 < 129.9f) << x << " " << y << " " << z;
                particles += value > 0.5f;
            }
    EXPECT_GT(particles, 6000);
    // The grid reaches one unit further out on the negative side.
    EXPECT_NEAR(fieldAt(*field, -15, 0, 0), 65.0f / 225.1f, 1e-6f);
    // Near the centre the particles are at their full half-size 1.
    EXPECT_GT(fieldAt(*field, 2, 2, 2), 1.0f);
}

// x varies fastest, then y, then z: the field peaks on the grid point of
// sources that sit together off the centre.
TEST(MetaballField, PeaksWhereTheSourcesSit)
{
    for (const Vec3 at : {Vec3{3, -7, 5}, Vec3{-15, 14, 0}, Vec3{14, -15, -15}}) {
        MetaballSources sources;
        sources.fill(at);
        const auto field = std::make_unique<MetaballField>();
        fillMetaballField(sources, *field);
        const auto peak = std::max_element(field->begin(), field->end()) - field->begin();
        EXPECT_EQ(peak, metaballFieldIndex(int(at.x), int(at.y), int(at.z)));
        EXPECT_EQ(peak, ((int(at.z) + 15) * 30 + int(at.y) + 15) * 30 + int(at.x) + 15);
    }
}

// Only grid points above 0.5 get a square: at the grid point in eye space,
// half-size min(field, 1), coloured by that, in the field's order (z outer).
TEST(MetaballCloud, SquaresSitOnGridPointsAboveOneHalfSizedAndColouredByTheField)
{
    const auto field = std::make_unique<MetaballField>();
    field->fill(0.0f);
    (*field)[static_cast<size_t>(metaballFieldIndex(1, 2, 3))] = 0.75f;
    (*field)[static_cast<size_t>(metaballFieldIndex(-15, 14, -15))] = 4.0f;
    (*field)[static_cast<size_t>(metaballFieldIndex(0, 0, 0))] = 0.5f;
    // The camera 10 units back along z.
    const GLfloat view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
    const std::vector<FacingSquare> squares = cloudSquares(*field, view, 0.5f);
    ASSERT_EQ(squares.size(), 2u);
    const struct {
        float x, y, z, halfSize, red, green, blue, alpha;
    } expected[] = {
        {-15, 14, -25, 1.0f, 0.7f, 0.15f, 0.8f, 0.5f},
        {1, 2, -7, 0.75f, 0.9f, 0.15f, 0.675f, 0.375f},
    };
    for (size_t i = 0; i < 2; ++i) {
        const FacingSquare& s = squares[i];
        const auto& e = expected[i];
        EXPECT_EQ((std::vector<float>{s.x, s.y, s.z, s.halfSize}), (std::vector<float>{e.x, e.y, e.z, e.halfSize}));
        EXPECT_FLOAT_EQ(s.red, e.red);
        EXPECT_FLOAT_EQ(s.green, e.green);
        EXPECT_FLOAT_EQ(s.blue, e.blue);
        EXPECT_FLOAT_EQ(s.alpha, e.alpha);
    }
}

// A value of 0 or below (NaN too) has no logarithm and is drawn as the quiet floor.
TEST(MetaballSpectrum, HeightsAreFiveOrSevenAndAHalfTimesTheLogarithmDownToTheFloor)
{
    const struct {
        float value, scale, height;
    } cases[] = {
        {1.0f, 5.0f, 0.0f},
        {0.1f, 5.0f, -5.0f},
        {0.01f, 7.5f, -15.0f},
        {kSpectrumFloor, 5.0f, -25.0f},
        {0.0f, 5.0f, -25.0f},
        {-0.0f, 7.5f, -37.5f},
        {-0.5f, 7.5f, -37.5f},
        {std::numeric_limits<float>::quiet_NaN(), 5.0f, -25.0f},
    };
    for (const auto& c : cases) {
        const float height = spectrumHeight(c.value, c.scale);
        EXPECT_TRUE(std::isfinite(height)) << c.value;
        EXPECT_NEAR(height, c.height, 1e-5f) << c.value;
    }
}

bool isGrey(const Rgb& p)
{
    return std::abs(p.r - p.g) <= 2 && std::abs(p.g - p.b) <= 2;
}

// Pink to purple: red and blue both well above green.
bool isParticleColour(const Rgb& p)
{
    return p.r > p.g + 60 && p.b > p.g + 60;
}

template <class Test>
int countPixels(const std::vector<uint8_t>& screen, Test test)
{
    int count = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            count += test(pixelAt(screen, x, y));
    return count;
}

TEST(MetaballScreenshots, CloudAndSpectrumFadeInAndTheLastSecondTurnsDarkPink)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);

    // 100 ms in: the cloud, the bars and the picture are still transparent;
    // only the black line graph shows on the white fog.
    const std::vector<uint8_t> start = frames.frameAt(85500);
    EXPECT_EQ(countPixels(start, [](const Rgb& p) { return !isGrey(p); }), 0);
    EXPECT_GT(countPixels(start, [](const Rgb& p) { return p.r < 200; }), 0);
    EXPECT_GT(meanColour(start, 0, 0, 1024, 768).r, 250);
    expectMatchesReference(start, "metaballs-85500");

    // Spread out and faded in, seen from the first and the second camera path.
    for (uint32_t ms : {90000u, 95000u}) {
        const std::vector<uint8_t> frame = frames.frameAt(ms);
        EXPECT_GT(countPixels(frame, isParticleColour), 10000) << ms;
        expectMatchesReference(frame, "metaballs-" + std::to_string(ms));
    }

    // 200 ms before the next part the tint (0.6, 0.15, 0.3) is opaque.
    const std::vector<uint8_t> closing = frames.frameAt(106800);
    EXPECT_EQ(countPixels(closing,
                          [](const Rgb& p) {
                              return std::abs(p.r - 153) > 1 || std::abs(p.g - 38) > 1 || std::abs(p.b - 76.5) > 1;
                          }),
              0);
    expectMatchesReference(closing, "metaballs-106800");
}

// The cloud drawn on the processor repeats llvmpipe's arithmetic: against
// the same squares drawn as GL quads, only a rounding of texture coordinates
// here and there tells them apart.
TEST(MetaballScreenshots, TheCloudOnTheProcessorMatchesTheCloudAsGlQuads)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);
    // Fading in, seen from afar, and from inside the cloud.
    expectProcessorCloudsMatchGlQuads(frames, {86500u, 90000u, 93500u, 104000u});
}

} // namespace
