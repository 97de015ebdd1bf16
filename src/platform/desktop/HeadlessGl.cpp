// The window-less GL ES 2 context (see HeadlessGl.h).
#include "platform/desktop/HeadlessGl.h"

#ifdef KR_HAS_EGL
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif
#include <GLES2/gl2.h>

namespace platform {

#ifdef KR_HAS_EGL
HeadlessGl::~HeadlessGl() {
    // No display means Open never got past eglInitialize, so there is nothing to undo.
    if (!display_) return;
    // A context or surface that is still current is only marked for deletion, so both are let go
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

bool HeadlessGl::Open(int width, int height, std::string& error) {
    // An extension function has to be looked up at run time; when it is not found, the default
    // display is tried instead.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                      : EGL_NO_DISPLAY;
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
        error = "no EGL display";
        return false;
    }
    // Stored as soon as it is initialized, so the destructor also cleans up after a later step
    // that fails.
    display_ = d;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match at all, hence the check of the count.
    if (!eglChooseConfig(d, attributes, &config, 1, &count) || count < 1) {
        error = "no EGL configuration for GL ES 2 off-screen drawing";
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // No surface is tried without a context; whichever of the two was made stays in its member for
    // the destructor.
    surface_ = context_ ? eglCreatePbufferSurface(d, config, size) : EGL_NO_SURFACE;
    if (!context_ || !surface_ || !eglMakeCurrent(d, surface_, surface_, context_)) {
        error = "no GL ES 2 context";
        return false;
    }
    return true;
}
#else
HeadlessGl::~HeadlessGl() = default;
bool HeadlessGl::Open(int, int, std::string& error) {
    error = "built without EGL";
    return false;
}
#endif

// Needs the context current: without one glGetString gives null, and the name becomes "?".
std::string HeadlessGl::Renderer() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "?";
}

}  // namespace platform
