#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "passes/view_presets.h"
#include "tests/ogg_fixture.h"
#include "tests/support/headless_show.h"
#include "tests/support/libjpeg_reference.h"
#include "timeline/render_frame.h"

#include <fstream>

namespace {

struct Box {
    int left = 1024, top = 768, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Bounds of the pixels darker than `threshold` on the white background.
Box darkBox(const std::vector<uint8_t>& pixels, int threshold)
{
    Box box;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (pixels[(y * 1024 + x) * 3] < threshold) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class LogoScene : public HeadlessShowTest {
protected:
    void SetUp() override
    {
        HeadlessShowTest::SetUp();
        // A black logo, so the square stands out from the white background.
        const auto assets = makeTempFolder("logo");
        std::filesystem::create_directories(assets / "Textures");
        const std::vector<uint8_t> black(256 * 256, 0);
        ReferenceEncoding grey;
        grey.components = 1;
        grey.lumaH = grey.lumaV = 1;
        const std::vector<uint8_t> jpeg = encodeWithLibjpeg(black, 256, 256, grey);
        std::ofstream(assets / "Textures" / "logo.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        startShow(assets);
    }

    std::vector<uint8_t> frameAt(uint32_t positionMs)
    {
        clock->setPositionMs(positionMs);
        renderFrame();
        return screen();
    }
};

TEST_F(LogoScene, LogoSitsCentredOnWhiteAboutSevenHundredFortyPixelsSquare)
{
    const std::vector<uint8_t> pixels = frameAt(500);
    const Box box = darkBox(pixels, 128);
    EXPECT_NEAR(box.width(), 741, 4);
    EXPECT_NEAR(box.height(), 741, 4);
    EXPECT_NEAR((box.left + box.right) / 2.0, 511.5, 2);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 383.5, 2);
    EXPECT_EQ(pixels[0], 255); // white around it
}

TEST_F(LogoScene, StillLogoIsDrawnAgainOnlyAfterSomethingElseDrewIntoTheTarget)
{
    const std::vector<uint8_t> first = frameAt(400);
    // Kept from the previous frame: the same picture.
    EXPECT_TRUE(frameAt(417) == first);
    // Another scene's frame fills the target; the next logo frame replaces it.
    setPerspective(1024, 1024);
    bindSceneTarget(glExtensions.sceneTarget);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(frameAt(433) == first);
}

TEST_F(LogoScene, BeatFlashJittersRowsUnderAWhiteVeilThenFades)
{
    const std::vector<uint8_t> still = frameAt(500);
    // 500 ms after the beat at 800 ms the flash level is 0.5.
    const std::vector<uint8_t> flash = frameAt(1300);
    int movedRows = 0;
    for (int y = 200; y < 568; ++y) {
        int firstDark = 0;
        while (firstDark < 1024 && flash[(y * 1024 + firstDark) * 3] > 200)
            ++firstDark;
        movedRows += firstDark != darkBox(still, 128).left;
    }
    EXPECT_GT(movedRows, 100);
    // The veil is white at half the flash level: black turns a quarter grey.
    const size_t centre = (384 * 1024 + 512) * 3;
    EXPECT_LT(still[centre], 5);
    EXPECT_NEAR(flash[centre], 64, 3);
    // 1100 ms after the beat nothing is left of the flash.
    EXPECT_EQ(frameAt(1900), still);
}

} // namespace
