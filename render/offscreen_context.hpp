#pragma once
// An off-screen OpenGL ES 3.0 context through EGL with a pbuffer to draw into, for the tests
// and the benchmark (the game's host makes its own context with its window). It tries the
// default display first (X under Xvfb), then Mesa's surfaceless platform, so it works with or
// without a display; when neither gives a context, ok() is false and why() says why.
#include <string>

namespace render {

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void swap();  // shows the pbuffer, as a window's swap would (waits for the frame)

private:
    bool open(void* display);
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_, height_;
    bool ok_ = false;
    std::string why_;
};

}  // namespace render
