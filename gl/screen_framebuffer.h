// The 1024x768 picture the show draws, owned by us rather than the window:
// presenting scales it into whatever window or video frame there is, with its
// 4:3 shape kept.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// A rectangle in window pixels, origin at the bottom-left as GL counts.
struct PixelRect {
    int x, y, width, height;
};

// The largest 4:3 rectangle centred in a window of the given size.
PixelRect fourByThreeView(int windowWidth, int windowHeight);

// Needs the framebuffer entry points; false (after a message) when the driver
// cannot give the screen a complete framebuffer.
bool createScreenFramebuffer();

// Starts a frame on a black screen: what a pass leaves uncovered (the ends
// of jittered rows) then depends on this frame alone, never on earlier ones.
// The black goes down when the screen is next bound, unless writeScreenRgba
// replaces the whole screen first. Sets the clear colour to black.
void clearScreenForFrame();

// Makes the screen the target of drawing (framebuffer binding, and the
// frame's black if it is still due).
void bindScreenFramebuffer();
GLuint screenFramebufferName();

// Scales the screen into `view` of `framebuffer` (0: the window's), which is
// framebufferWidth x framebufferHeight pixels, and clears the rest of it to black.
void presentScreen(GLuint framebuffer, int framebufferWidth, int framebufferHeight, const PixelRect& view);

// The screen as RGB bytes, top row first.
std::vector<uint8_t> readScreenPixels();

// The screen as RGBA bytes, bottom row first, read into `rgba` and written
// back whole; the screen stays bound.
void readScreenRgba(std::vector<uint8_t>& rgba);
void writeScreenRgba(const std::vector<uint8_t>& rgba);

// readScreenRgba for a caller that replaces the whole screen with
// writeScreenRgba next: while the frame's black is still due, that black is
// filled in here rather than drawn and read back, and nothing is bound.
void readScreenToReplace(std::vector<uint8_t>& rgba);
