// The live figures overlay: drawn over the presented picture in its corner,
// with the GL state the next frame relies on put back.
#include "gl/gl_extensions.h"
#include "gl/screen_framebuffer.h"
#include "show/figures_overlay.h"
#include "tests/support/headless_show.h"
#include "timeline/render_frame.h"

#include <algorithm>
#include <array>

namespace {

using FiguresOverlay = HeadlessShowTest;

// A window-like framebuffer to present into, and its pixels.
class PresentTarget {
public:
    // Leaves the screen framebuffer bound rather than the new one, so that rendering after the
    // constructor does not land in this target.
    PresentTarget()
    {
        const GlExtensions& e = glExtensions;
        e.glGenRenderbuffersEXT(1, &colour);
        e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, colour);
        e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, kScreenWidth, kScreenHeight);
        e.glGenFramebuffersEXT(1, &framebuffer);
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        bindScreenFramebuffer();
    }

    // Rebinds the screen framebuffer after reading, whatever was bound before. A GlState
    // comparison must therefore not span this call, or it would miss a framebuffer binding left
    // changed.
    std::vector<uint8_t> pixels() const // RGBA, bottom row first
    {
        std::vector<uint8_t> rgba(size_t{kScreenWidth} * kScreenHeight * 4);
        glExtensions.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        // RGBA rows are a multiple of four bytes long, so this alignment adds no padding and the
        // vector's size fits exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        bindScreenFramebuffer();
        return rgba;
    }

    GLuint framebuffer = 0;
    GLuint colour = 0;
};

// A snapshot of the GL state that the overlay has to put back. Two are compared, one from either
// side of the drawing call.
struct GlState {
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 16> modelView{};
    GLint texture = 0;
    GLint blendSource = 0;
    GLboolean blend = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLboolean texturing = GL_FALSE;
    GLint framebuffer = 0;

    static GlState now()
    {
        GlState state;
        glGetIntegerv(GL_VIEWPORT, state.viewport.data());
        glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, state.modelView.data());
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
        glGetIntegerv(GL_BLEND_SRC, &state.blendSource);
        state.blend = glIsEnabled(GL_BLEND);
        state.depthTest = glIsEnabled(GL_DEPTH_TEST);
        state.texturing = glIsEnabled(GL_TEXTURE_2D);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &state.framebuffer);
        return state;
    }
    // Compares member by member, the matrices float for float, so a matrix that is rebuilt only
    // approximately counts as changed.
    bool operator==(const GlState&) const = default;
};

TEST_F(FiguresOverlay, DrawsItsLinesInTheTopLeftCornerAndPutsTheStateBack)
{
    startShow(DEMO_TEST_ASSETS, 30000);
    renderFrame();
    PresentTarget window;
    // The view fills the whole target, so the overlay's corner is also the corner of the pixels
    // read back.
    const PixelRect view{0, 0, kScreenWidth, kScreenHeight};
    presentScreen(window.framebuffer, kScreenWidth, kScreenHeight, view);
    const std::vector<uint8_t> picture = window.pixels();
    // Taken after the pixels are read and right before the overlay is drawn, so a difference can
    // come only from the overlay.
    const GlState before = GlState::now();

    drawFiguresOverlay(window.framebuffer, view, figuresOverlayLines(1, 30000.0, 59.9, false));
    EXPECT_TRUE(GlState::now() == before);
    // Read only after the state check, because reading rebinds the framebuffer.
    const std::vector<uint8_t> shown = window.pixels();

    // Changed only in the corner (GL counts rows from the bottom), and there
    // the letters are white.
    int white = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t at = (size_t(y) * kScreenWidth + size_t(x)) * 4;
            // The left half of the top quarter: on a 1024 x 768 screen, x below 512 and y from 576
            // up.
            const bool corner = x < kScreenWidth / 2 && y >= kScreenHeight * 3 / 4;
            if (!corner) {
                // Compares red, green and blue but not alpha; the end pointer is exclusive. ASSERT
                // stops at the first changed pixel instead of reporting each one.
                ASSERT_TRUE(std::equal(&shown[at], &shown[at + 3], &picture[at])) << x << "," << y;
            }
            white += shown[at] > 200 && shown[at + 1] > 200 && shown[at + 2] > 200 ? 1 : 0;
        }
    EXPECT_GT(white, 200);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.messages().empty()) << capture.messages().front().text;
}

TEST(FiguresOverlayLines, NameThePartTheMusicTimeAndTheFrameRate)
{
    // Music time comes in milliseconds and is shown in seconds with two decimals, 64250 as 64.25;
    // the rate keeps one decimal, 58.94 as 58.9.
    EXPECT_EQ(figuresOverlayLines(3, 64250.0, 58.94, false),
              (std::vector<std::string>{"part 3 popping balls", "music 64.25 s", "58.9 fps"}));
    // When paused, the hint takes the place of the frame rate, though a rate is still passed in,
    // and the count stays at three lines.
    EXPECT_EQ(figuresOverlayLines(3, 64250.0, 58.94, true),
              (std::vector<std::string>{"part 3 popping balls", "music 64.25 s", "paused, P plays on"}));
}

} // namespace
