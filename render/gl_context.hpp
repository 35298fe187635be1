#pragma once
// A window with an OpenGL ES 3.0 context, the one kind of context everything here draws in.
// SDL asks the X server through GLX first; when that gives no ES context it tries again
// through EGL. Swapping waits for the display's refresh where the driver can.
#include <SDL.h>

#include <string>

namespace render {

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // SDL's video must be started. `flags` are SDL window flags (OpenGL is added); false,
    // with why, when no window or no ES 3.0 context can be made.
    bool open(const char* title, int width, int height, Uint32 flags, std::string& error);

    SDL_Window* window() const { return window_; }
    bool is_open() const { return context_ != nullptr; }
    // The size in pixels drawn into, which a high-DPI screen makes larger than the window's.
    void drawable_size(int& width, int& height) const;
    void swap() { SDL_GL_SwapWindow(window_); }
    // The GL context goes; objects made in it must have gone before.
    void close();

private:
    bool try_open(const char* title, int width, int height, Uint32 flags, std::string& error);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace render
