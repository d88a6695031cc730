// An OpenGL compatibility context that shows nothing: on Linux EGL on Mesa's
// surfaceless platform, without any display; on Windows a hidden window's.
// Tests, screenshots, videos and benchmarks draw through it into framebuffer
// objects.
#pragma once

#include <memory>
#include <string>

class HeadlessGl {
public:
    // Makes the context current on success; otherwise says why in `why`.
    static std::unique_ptr<HeadlessGl> open(std::string& why);
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    void* procAddress(const char* name) const;

private:
    HeadlessGl() = default;
    void* display = nullptr; // EGL's display; on Windows the hidden window
    void* context = nullptr;
};
