#include "passes/processor_composition.h"

#include "base/spare_core.h"
#include "base/wide_loops.h"
#include "gl/gl_extensions.h"
#include "gl/render_targets.h"
#include "gl/screen_framebuffer.h"
#include "passes/glow_blur.h"
#include "passes/glow_pass.h"
#include "passes/pass_state.h"
#include "passes/texel_filter.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kSceneSize = 1024; // the scene target's side
constexpr int kRowValues = kScreenWidth * 4;
// The renderer filters colours as floats of value / 255.
constexpr float kPerLevel = 1.0f / 255.0f;

// The 8-bit alpha the renderer blends with for a colour's alpha 0..1.
uint16_t alphaByte(float alpha)
{
    return static_cast<uint16_t>(std::lrint(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// A linear filter's first texel (-1 .. size - 1) and the weight of the next
// at a texture coordinate 0..1.
struct FilterStep {
    int texel;
    float weight;
};

FilterStep filterStep(float coordinate, int size)
{
    const float at = coordinate * static_cast<float>(size) - 0.5f;
    const float first = std::floor(at);
    return {static_cast<int>(first), at - first};
}

// Rows 0 .. count - 1 split between this thread and the helper, or all here.
template <class Work>
void inTwoHalves(int count, const Work& work)
{
    if (!runBeside([&] { work(count / 2, count); }, [&] { work(0, count / 2); }))
        work(0, count);
}

// What one frame works with, the pictures RGBA, bottom row first.
struct Inputs {
    std::vector<uint8_t> scene;  // the scene target, read back
    std::vector<uint8_t> half;   // halved
    std::vector<uint8_t> quarter; // and halved again
    std::vector<uint8_t> downsampled; // quarter in RGB, the glow's source
    std::vector<uint8_t> screen; // the screen, read back when rows move
    std::vector<float> glowRows; // see glowAcross
};

// Eight pixels, or one channel of eight pixels, at a time.
using Pixels = uint32_t __attribute__((vector_size(32)));
using Floats = float __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(32)));

// Channel `shift` / 8 of eight pixels, lowest byte red, as the renderer's
// value / 255. Out through a reference: without AVX, vectors of 32 bytes are
// passed differently.
inline void channelLevels(const Pixels& pixels, int shift, Floats& levels)
{
    levels = __builtin_convertvector(__builtin_bit_cast(Ints, (pixels >> shift) & 255u), Floats) * kPerLevel;
}

// Rows begin .. end - 1 of `from` (size x size RGBA) halved into `to`, as the
// renderer's linear filter draws it there: every sample halfway between four
// texels, mixed across, then down, in floats of value / 255. Eight pixels out
// per step, each channel in a vector of its own.
WIDE_CLONES void halveRows(const uint8_t* from, int size, uint8_t* to, int begin, int end)
{
    static_assert(std::endian::native == std::endian::little);
    const int half = size / 2;
    for (int y = begin; y < end; ++y) {
        const uint8_t* below = &from[static_cast<size_t>(2 * y) * size * 4];
        const uint8_t* above = below + static_cast<size_t>(size) * 4;
        uint8_t* out = &to[static_cast<size_t>(y) * half * 4];
        for (int x = 0; x < half; x += 8) {
            // Sixteen pixels in from each row, split into the left and the right of each pair.
            Pixels low[2], high[2];
            std::memcpy(low, &below[x * 8], sizeof low);
            std::memcpy(high, &above[x * 8], sizeof high);
            const Pixels lowLeft = __builtin_shufflevector(low[0], low[1], 0, 2, 4, 6, 8, 10, 12, 14);
            const Pixels lowRight = __builtin_shufflevector(low[0], low[1], 1, 3, 5, 7, 9, 11, 13, 15);
            const Pixels highLeft = __builtin_shufflevector(high[0], high[1], 0, 2, 4, 6, 8, 10, 12, 14);
            const Pixels highRight = __builtin_shufflevector(high[0], high[1], 1, 3, 5, 7, 9, 11, 13, 15);
            Pixels halved = {};
            for (int shift = 0; shift < 32; shift += 8) {
                Floats a, b, c, d;
                channelLevels(lowLeft, shift, a);
                channelLevels(lowRight, shift, b);
                channelLevels(highLeft, shift, c);
                channelLevels(highRight, shift, d);
                const Floats lower = a + 0.5f * (b - a);
                const Floats upper = c + 0.5f * (d - c);
                Floats value = (lower + 0.5f * (upper - lower)) * 255.0f;
                roundToEven(value);
                halved |= __builtin_bit_cast(Pixels, __builtin_convertvector(value, Ints)) << shift;
            }
            std::memcpy(&out[x * 4], &halved, sizeof halved);
        }
    }
}

// `from` (size x size RGBA, size a multiple of 16) to `to` at half the size.
void halve(const std::vector<uint8_t>& from, int size, std::vector<uint8_t>& to)
{
    const int half = size / 2;
    to.resize(static_cast<size_t>(half) * half * 4);
    inTwoHalves(half, [&](int begin, int end) { halveRows(from.data(), size, to.data(), begin, end); });
}

// Four values of one pixel: red, green, blue and alpha.
using Rgba = float __attribute__((vector_size(16)));

// One glow row (RGB texels) magnified four times across into `out` (RGBA
// values 0..1, alpha 0). Column 4k + j mixes padded texels k + first[j] and
// the one after it with weight[j], the same for every k at this scale.
WIDE_CLONES void magnifyRow(const uint8_t* texels, const std::array<int, 4>& first, const std::array<float, 4>& weight,
                            float* out)
{
    // A black texel at each end, then every texel as RGBA levels.
    std::array<Rgba, kGlowSize + 2> padded{};
    for (int k = 0; k < kGlowSize; ++k)
        padded[k + 1] = Rgba{static_cast<float>(texels[k * 3]), static_cast<float>(texels[k * 3 + 1]),
                             static_cast<float>(texels[k * 3 + 2]), 0.0f} * kPerLevel;
    for (int k = 0; k < kGlowSize; ++k)
        for (int j = 0; j < 4; ++j) {
            const Rgba left = padded[k + first[j]], right = padded[k + first[j] + 1];
            const Rgba mixed = left + weight[j] * (right - left);
            std::memcpy(&out[(k * 4 + j) * 4], &mixed, sizeof mixed);
        }
}

// The glow magnified across to the screen's width into `rows`, one row per
// glow row and one of black border below and above: RGBA values 0..1,
// alpha 0.
void glowAcross(const std::vector<uint8_t>& glow, std::vector<float>& rows)
{
    static_assert(kScreenWidth == 4 * kGlowSize);
    // Only the glow's own rows are written here; the border rows stay 0.
    rows.resize(static_cast<size_t>(kGlowSize + 2) * kRowValues, 0.0f);
    // Where the first four columns sample: the rest repeat it a texel further on each.
    std::array<int, 4> first;
    std::array<float, 4> weight;
    for (int j = 0; j < 4; ++j) {
        const FilterStep step = filterStep((static_cast<float>(j) + 0.5f) / kScreenWidth, kGlowSize);
        first[j] = step.texel + 1;
        weight[j] = step.weight;
    }
    inTwoHalves(kGlowSize, [&](int begin, int end) {
        for (int row = begin; row < end; ++row)
            magnifyRow(&glow[static_cast<size_t>(row) * kGlowSize * 3], first, weight,
                       &rows[static_cast<size_t>(row + 1) * kRowValues]);
    });
}

// The renderer mixes two texels as a + w * (b - a) in floats of value / 255.

// out[i] = the mix of rows a and b, RGBA bytes.
WIDE_CLONES void mixRows(const uint8_t* a, const uint8_t* b, float weight, uint8_t* out)
{
    for (int i = 0; i < kRowValues; ++i) {
        const float from = a[i] * kPerLevel, to = b[i] * kPerLevel;
        float value = (from + weight * (to - from)) * 255.0f;
        roundToEven(value);
        out[i] = static_cast<uint8_t>(value);
    }
}

// out[i] += the mix of rows a and b, values 0..1, saturating.
WIDE_CLONES void addMixedRows(const float* a, const float* b, float weight, uint8_t* out)
{
    for (int i = 0; i < kRowValues; ++i) {
        float value = (a[i] + weight * (b[i] - a[i])) * 255.0f;
        roundToEven(value);
        const int sum = out[i] + static_cast<int>(value);
        out[i] = static_cast<uint8_t>(std::min(sum, 255));
    }
}

// out[i] = source[i] blended over it with alpha8.
WIDE_CLONES void blendRowOver(const uint8_t* source, uint16_t alpha8, uint8_t* out)
{
    for (int i = 0; i < kRowValues; ++i)
        out[i] = blendOver(source[i], out[i], alpha8);
}

const std::array<uint8_t, kRowValues> kWhiteRow = [] {
    std::array<uint8_t, kRowValues> row;
    row.fill(255);
    return row;
}();

// One screen row (GL row y, bottom first) of the frame, written into `out`,
// which holds what the screen held when rows move.
struct RowComposer {
    const Inputs& in;
    const std::array<int, kScreenHeight>* shifts; // nothing: the scene plain
    uint16_t veil;                                // white veil alpha, 8 bits
    const ScreenOverlay& overlay;
    uint16_t overlayAlpha;

    void compose(int y, uint8_t* out, uint8_t* composite) const
    {
        // The scene target squeezed to 768 rows, one texel per column across.
        const float t = (static_cast<float>(y) + 0.5f) / kScreenHeight;
        const FilterStep down = filterStep(t, kSceneSize);
        const uint8_t* below = &in.scene[static_cast<size_t>(down.texel) * kSceneSize * 4];
        const uint8_t* above = &in.scene[static_cast<size_t>(std::min(down.texel + 1, kSceneSize - 1)) * kSceneSize * 4];
        if (shifts) {
            // Rows move sideways; the end a row leaves keeps what the screen held.
            mixRows(below, above, down.weight, composite);
            const int shift = std::clamp((*shifts)[kScreenHeight - 1 - y], -kScreenWidth, kScreenWidth);
            const int left = std::max(shift, 0), right = std::min(kScreenWidth + shift, kScreenWidth);
            if (left < right)
                std::copy(composite + (left - shift) * 4, composite + (right - shift) * 4, out + left * 4);
        } else {
            mixRows(below, above, down.weight, out);
        }
        if (veil > 0)
            blendRowOver(kWhiteRow.data(), veil, out);
        // The glow added, magnified from its 256 rows.
        const FilterStep glowDown = filterStep(t, kGlowSize);
        const float* glowBelow = &in.glowRows[static_cast<size_t>(glowDown.texel + 1) * kRowValues];
        const float* glowAbove = glowBelow + kRowValues;
        addMixedRows(glowBelow, glowAbove, glowDown.weight, out);
        if (!overlay.rgba.empty()) {
            // The screen's bottom row shows the picture's last.
            blendRowOver(&overlay.rgba[static_cast<size_t>(kSceneSize - 1 - y) * kRowValues], overlayAlpha, out);
        }
    }
};

// What the glow pass leaves in the screen's lower-left corner: the scene
// halved (512 square), and over its lower-left quarter the glow.
void drawGlowPassCorners(const std::vector<uint8_t>& half, const std::vector<uint8_t>& glow,
                         std::vector<uint8_t>& screen)
{
    for (int y = 0; y < kSceneSize / 2; ++y)
        std::copy_n(&half[static_cast<size_t>(y) * kSceneSize / 2 * 4], kSceneSize / 2 * 4,
                    &screen[static_cast<size_t>(y) * kRowValues]);
    for (int y = 0; y < kGlowSize; ++y)
        for (int x = 0; x < kGlowSize; ++x) {
            uint8_t* pixel = &screen[static_cast<size_t>(y) * kRowValues + static_cast<size_t>(x) * 4];
            std::copy_n(&glow[(static_cast<size_t>(y) * kGlowSize + x) * 3], 3, pixel);
            pixel[3] = 255;
        }
}

} // namespace

void composeOnProcessor(float glowStep, const std::array<int, kScreenHeight>* shifts, float veil,
                        const ScreenOverlay& overlay)
{
    static Inputs in; // kept: fresh buffers every frame cost their page faults
    // Fog, lighting, culling and depth testing off, as the GL passes leave them:
    // a scene that leaves its fog on (the metaballs) must not fog the next one's frame.
    disable3dState();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, glExtensions.sceneTarget);
    in.scene.resize(static_cast<size_t>(kSceneSize) * kSceneSize * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, in.scene.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    halve(in.scene, kSceneSize, in.half);
    halve(in.half, kSceneSize / 2, in.quarter);
    in.downsampled.resize(static_cast<size_t>(kGlowSize) * kGlowSize * 3);
    for (size_t i = 0; i < in.downsampled.size() / 3; ++i)
        std::copy_n(&in.quarter[i * 4], 3, &in.downsampled[i * 3]);
    const std::vector<uint8_t>& glow = glowOf(in.downsampled, glowStep, 0.5f, kGlowRounds);

    if (shifts) {
        // Moved rows leave some of what the screen held in place.
        readScreenToReplace(in.screen);
        drawGlowPassCorners(in.half, glow, in.screen);
    } else {
        in.screen.resize(static_cast<size_t>(kScreenHeight) * kRowValues);
    }

    glowAcross(glow, in.glowRows);
    const RowComposer composer{in, shifts, alphaByte(veil), overlay, alphaByte(overlay.opacity)};
    inTwoHalves(kScreenHeight, [&](int begin, int end) {
        std::vector<uint8_t> composite(kRowValues);
        for (int y = begin; y < end; ++y)
            composer.compose(y, &in.screen[static_cast<size_t>(y) * kRowValues], composite.data());
    });
    writeScreenRgba(in.screen);
    bindScreen();
}
