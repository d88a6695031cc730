#include "app/offline_show.h"
#include "base/messages.h"
#include "gl/screen_framebuffer.h"
#include "math/random.h"
#include "scenes/closing_pictures.h"
#include "scenes/fountain_particles.h"
#include "scenes/particle_cloud.h"
#include "tests/support/cloud_comparison.h"
#include "tests/support/reference_image.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/show_frames.h"
#include "timeline/schedule.h"
#include "timeline/show_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void expectSame(const Vec3& a, const Vec3& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Every particle at (1, 2, 3) moving at (10, 20, 30) with 5 units of life.
FountainParticles steadyParticles()
{
    FountainParticles particles;
    particles.positions.fill({1, 2, 3});
    particles.velocities.fill({10, 20, 30});
    particles.lives.fill(5);
    return particles;
}

TEST(FountainParticles, AreRebornOnlyBelowZeroLifeAndMoveByFrameStep)
{
    struct Case {
        float life; // of particle 0; the others have 5
        float step;
        bool reborn;
    };
    for (const Case c : {Case{5.0f, 0.0f, false}, Case{0.0f, 0.0f, false}, Case{-0.001f, 0.0f, true},
                         Case{5.0f, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << ", frameStep " << c.step);
        FountainParticles particles = steadyParticles();
        particles.lives[0] = c.life;
        resetRandom();
        const uint32_t fresh = randomPosition();
        FountainParticles reborn = particles;
        respawnParticle(reborn, 0);
        const uint32_t afterRebirth = randomPosition();

        const FountainParticles start = c.reborn ? reborn : particles;
        resetRandom();
        updateParticles(particles, c.step);

        // Reborn first, then moved and aged like every other particle.
        for (const size_t i : {size_t{0}, size_t{1999}}) {
            expectSame(particles.positions[i], start.positions[i] + start.velocities[i] * c.step * 0.01f);
            expectSame(particles.velocities[i], start.velocities[i]);
            EXPECT_EQ(particles.lives[i], start.lives[i] - c.step * 0.1f);
        }
        // Six draws for a rebirth, none otherwise.
        EXPECT_EQ(randomPosition(), c.reborn ? afterRebirth : fresh);
    }
}

TEST(FountainParticles, StartOnTheSquareBelowRisingForTenToTwentyUnitsOfLife)
{
    resetRandom();
    FountainParticles particles;
    for (int i = 0; i < kFountainParticleCount; ++i)
        respawnParticle(particles, i);
    for (int i = 0; i < kFountainParticleCount; ++i) {
        const Vec3& p = particles.positions[static_cast<size_t>(i)];
        const Vec3& v = particles.velocities[static_cast<size_t>(i)];
        const float life = particles.lives[static_cast<size_t>(i)];
        ASSERT_TRUE(p.x >= -50 && p.x <= 49 && p.y == -10 && p.z >= -50 && p.z <= 49) << i;
        ASSERT_TRUE(v.x >= -5 && v.x <= 4.91f && v.y >= 12 && v.y <= 21.991f && v.z >= -5 && v.z <= 4.91f) << i;
        ASSERT_TRUE(life >= 10 && life <= 19.991f) << i;
    }
}

TEST(FountainClosingPicture, FollowsTheBeatsAndStaysAmongTheTenPictures)
{
    countFlashes();
    struct Case {
        float timeMs;
        int index;
    };
    for (const Case c : {Case{0, 0}, Case{107000, 0}, Case{108000, 0}, Case{108001, 1}, Case{117000, 7},
                         Case{117001, 8}, Case{127300, 8}, Case{127301, 9}, Case{127900, 9}, Case{1e7f, 9}}) {
        musicTimeMs = c.timeMs;
        EXPECT_EQ(closingPictureIndex(), c.index) << c.timeMs << " ms";
    }
}

bool isGrey(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 24;
}

// Pixels of rows y0..y1-1 that are not grey: the sprites', since the
// background, the pictures, the glow and the veil are all grey.
int colouredPixels(const std::vector<uint8_t>& screen, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 1024; ++x)
            count += !isGrey(pixelAt(screen, x, y));
    return count;
}

// Rows with an edge pixel that is not white: rows the jitter has pulled away
// from the left or right edge (a sprite at the edge now and then).
int movedRows(const std::vector<uint8_t>& screen)
{
    int count = 0;
    for (int y = 0; y < 768; ++y)
        count += pixelAt(screen, 0, y).r < 250 || pixelAt(screen, 1023, y).r < 250;
    return count;
}

uint8_t darkest(const std::vector<uint8_t>& screen)
{
    return *std::min_element(screen.begin(), screen.end());
}

TEST(FountainScreenshots, SpritesRiseBehindTheClosingPicturesAndMoveOnInSkippedFrames)
{
    MessageCapture quiet;
    const auto show = OfflineShow::open(generatedAssets(), 0);
    ASSERT_TRUE(show);
    // The frame as --screenshot gives it: the part replayed up to it.
    const auto skippedTo = [&show](uint32_t positionMs) {
        show->restartAt(positionMs);
        show->drawFrameAt(positionMs);
        return readScreenPixels();
    };

    // Six frames in, every sprite is still on its starting plane, below the
    // middle of the screen, behind the first greeting in black.
    const std::vector<uint8_t> start = skippedTo(107100);
    EXPECT_EQ(colouredPixels(start, 0, 340), 0);
    EXPECT_GT(colouredPixels(start, 384, 768), 100);
    EXPECT_LT(darkest(start), 20);
    EXPECT_LT(movedRows(start), 50);
    expectMatchesReference(start, "fountain-107100");

    // Five seconds on they have risen to the top.
    const std::vector<uint8_t> greeting = skippedTo(112000);
    EXPECT_GT(colouredPixels(greeting, 0, 340), 200);
    EXPECT_LT(darkest(greeting), 20);
    EXPECT_LT(movedRows(greeting), 50);
    expectMatchesReference(greeting, "fountain-112000");

    expectMatchesReference(skippedTo(120000), "fountain-120000");

    // 200 ms after the last beat: jittered rows under a white veil of alpha
    // 0.8 x 0.3, so nothing is darker than 0.24 x 255.
    const std::vector<uint8_t> fin = skippedTo(127500);
    EXPECT_GT(movedRows(fin), 300);
    EXPECT_GE(darkest(fin), 61);
    expectMatchesReference(fin, "fountain-127500");

    // Replayed after other frames of the part, the first frame is the same.
    EXPECT_EQ(skippedTo(107100), start);

    // Drawing frames in which sprites are reborn and a beat jitters the rows
    // leaves the fountain where skipping them does.
    const std::vector<uint8_t> skipped = skippedTo(112400);
    // The first rebirths come about 5030 ms into the part, the beat at 5300 ms.
    const uint32_t partStart = static_cast<uint32_t>(PartTable[6]);
    show->restartAt(partStart);
    for (int frame = static_cast<int>(5050 / kOfflineFrameMs); frame * kOfflineFrameMs < 5400; ++frame)
        show->drawFrameAt(partStart + static_cast<uint32_t>(frame * kOfflineFrameMs));
    show->drawFrameAt(112400);
    EXPECT_EQ(readScreenPixels(), skipped);
}

// The sprites drawn on the processor repeat llvmpipe's arithmetic, flat
// shaded and without fog: against the same sprites drawn as GL quads, only a
// rounding of texture coordinates here and there tells them apart.
TEST(FountainScreenshots, TheSpritesOnTheProcessorMatchTheSpritesAsGlQuads)
{
    ShowFrames frames;
    ASSERT_TRUE(frames);
    // On their starting plane, risen around the greeting, and spread out.
    expectProcessorCloudsMatchGlQuads(frames, {107100u, 112000u, 120000u});
}

} // namespace
