// EGL set-up: initialise a display, choose an RGBA8 config with depth that can draw ES 3 into a
// pbuffer, make the context and the pbuffer current.
#include "render/offscreen_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace render {

OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    if (open(eglGetDisplay(EGL_DEFAULT_DISPLAY))) return;
    const auto platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (platform_display &&
        open(platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)))
        return;
    if (why_.empty()) why_ = "no EGL display";
}

bool OffscreenContext::open(void* d) {
    const auto display = static_cast<EGLDisplay>(d);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        why_ = "cannot initialise an EGL display";
        return false;
    }
    const EGLint want[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_ES3_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_ALPHA_SIZE,
                           8,
                           EGL_DEPTH_SIZE,
                           24,
                           EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    const EGLint size[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    if (!eglChooseConfig(display, want, &config, 1, &found) || found == 0) {
        why_ = "no EGL config draws OpenGL ES 3 into a pbuffer";
    } else if (!eglBindAPI(EGL_OPENGL_ES_API) ||
               (surface = eglCreatePbufferSurface(display, config, size)) == EGL_NO_SURFACE) {
        why_ = "cannot make a pbuffer";
    } else if ((context = eglCreateContext(display, config, EGL_NO_CONTEXT, version)) ==
               EGL_NO_CONTEXT) {
        why_ = "cannot make an OpenGL ES 3.0 context";
    } else if (!eglMakeCurrent(display, surface, surface, context)) {
        why_ = "cannot make the context current";
    } else {
        display_ = display;
        surface_ = surface;
        context_ = context;
        ok_ = true;
        return true;
    }
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    eglTerminate(display);
    return false;
}

void OffscreenContext::swap() {
    if (ok_) eglSwapBuffers(static_cast<EGLDisplay>(display_), static_cast<EGLSurface>(surface_));
}

// The display is left initialised: EGL shares one per process, so terminating it would pull it
// from under any other user, and it would unload Mesa's driver with the few bytes the driver
// keeps for good, which then read as leaks.
OffscreenContext::~OffscreenContext() {
    if (!ok_) return;
    const auto display = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    eglReleaseThread();
}

}  // namespace render
