// One frame of a video of any size: the show's 1024x768 screen scaled into
// it with its 4:3 shape kept, as the live window does, and read back.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class VideoCanvas {
public:
    VideoCanvas() = default;
    ~VideoCanvas();
    VideoCanvas(const VideoCanvas&) = delete;
    VideoCanvas& operator=(const VideoCanvas&) = delete;

    // Needs the show's GL context; false (after a message) when the driver
    // cannot give a framebuffer that size.
    bool create(int width, int height);

    // The frame of the screen as it stands, rows bottom first, as GL_RGB or
    // GL_RGBA bytes (RGBA is the screen's own layout, read by a plain copy).
    void read(GLenum format, std::vector<uint8_t>& pixels);

    int width() const { return frameWidth; }
    int height() const { return frameHeight; }

private:
    int frameWidth = 0;
    int frameHeight = 0;
    // Only for sizes other than the screen's, which is read as it is.
    GLuint framebuffer = 0;
    GLuint colour = 0;
};
