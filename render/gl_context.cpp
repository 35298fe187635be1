/*
 * Opens an SDL window together with its OpenGL ES context, and takes both down again. One attempt
 * either leaves both handles set or both null, so opening can simply run a second attempt through
 * EGL after a failed first one. The context that succeeds is current when the swap interval is
 * set.
 */
#include "render/gl_context.hpp"

namespace render {

GlWindow::~GlWindow() {
    close();
}

// The context goes before its window. Nulling both handles makes a repeated call harmless, such as
// the destructor's after an explicit close.
void GlWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool GlWindow::try_open(const char* title, int width, int height, Uint32 flags,
                        std::string& error) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        // Without a context the window is of no use, and the next attempt would overwrite the
        // handle.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool GlWindow::open(const char* title, int width, int height, Uint32 flags, std::string& error) {
    close();
    if (!try_open(title, width, height, flags, error)) {
        // GLX without ES profiles: EGL on the same display usually has them.
        SDL_GL_UnloadLibrary();
        // The hint counts when SDL loads its GL library, hence the unload before it.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        std::string second;
        if (!try_open(title, width, height, flags, second)) {
            // Both reasons are reported, the first attempt's leading.
            error += "; through EGL: " + second;
            return false;
        }
    }
    // Adaptive sync where there is one, else plain; a driver with neither just swaps.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return true;
}

void GlWindow::drawable_size(int& width, int& height) const {
    // Without a window the caller gets 0 by 0.
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace render
