/*
 * Makes an OpenGL ES 2 context through EGL without a window or surface. The way there is a chain:
 * open and start the display, check that it allows contexts without a surface, choose a
 * configuration, then create the context and make it current. The display is shared by the whole
 * process, while each object owns just its context, so renew can replace that context on the same
 * display and configuration.
 */
#include "engine/render/GlesHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {

// Only the context is owned here and destroyed with the object. EGL_NO_CONTEXT means there is none
// to destroy.
struct GlesHeadlessContext::Egl {
    EGLDisplay display;
    EGLConfig config;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// eglGetError also resets the thread's error, so this must run right after the failed call, before
// another EGL call replaces the code.
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", eglGetError());
    return std::string(what) + " (EGL error " + code + ")";
}

// Matches whole names in a space-separated list. A plain strstr would also accept a longer name
// that merely begins with the wanted one, so the characters on both sides are checked and the
// search goes on after a partial match.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

EGLDisplay surfacelessDisplay(std::string& error) {
    // Without a display this asks for the client extensions, those known before any display is
    // opened. An EGL that cannot answer returns null, which counts as not having the extension.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY) error = eglError("cannot open the surfaceless EGL display");
    return display;
}

bool chooseConfig(EGLDisplay display, EGLConfig& config, std::string& error) {
    // The surface type has to be named, because EGL otherwise looks for configurations that can
    // draw to windows.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    // EGL also reports success when nothing matches, so the count decides.
    if (eglChooseConfig(display, attributes, &config, 1, &count) && count > 0) return true;
    error = eglError("no EGL configuration for OpenGL ES 2 with RGBA8");
    return false;
}

// The display is opened once and kept for the process: EGL displays are
// process-wide, and closing one unloads the driver, which a later context
// would load again (and the driver keeps a few blocks from each load).
EGLDisplay initializedDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY) return display;
    EGLDisplay opened = surfacelessDisplay(error);
    if (opened == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    if (!eglInitialize(opened, nullptr, nullptr)) {
        error = eglError("cannot start EGL");
        return EGL_NO_DISPLAY;
    }
    // Stored only once EGL has started, so a failed attempt is tried afresh by the next call.
    display = opened;
    return display;
}

}  // namespace

std::unique_ptr<GlesHeadlessContext> GlesHeadlessContext::create(std::string& error) {
    EGLDisplay display = initializedDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLConfig config = nullptr;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
    } else if (chooseConfig(display, config, error) && eglBindAPI(EGL_OPENGL_ES_API)) {
        // The object takes over before the context exists: if makeContext fails halfway, the
        // destructor cleans up whatever was made. eglBindAPI comes first because eglCreateContext
        // makes a context for the API bound at that moment.
        std::unique_ptr<GlesHeadlessContext> context(
            new GlesHeadlessContext(std::make_unique<Egl>(Egl{display, config})));
        if (context->makeContext(error)) return context;
    }
    return nullptr;
}

GlesHeadlessContext::GlesHeadlessContext(std::unique_ptr<Egl> egl) : egl_(std::move(egl)) {}

GlesHeadlessContext::~GlesHeadlessContext() {
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_->context != EGL_NO_CONTEXT) eglDestroyContext(egl_->display, egl_->context);
}

bool GlesHeadlessContext::makeContext(std::string& error) {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, egl_->config, EGL_NO_CONTEXT, attributes);
    if (egl_->context == EGL_NO_CONTEXT) {
        error = eglError("cannot make an OpenGL ES 2 context");
        return false;
    }
    if (makeCurrent()) return true;
    error = eglError("cannot make the OpenGL ES 2 context current");
    return false;
}

bool GlesHeadlessContext::makeCurrent() {
    return eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context) == EGL_TRUE;
}

bool GlesHeadlessContext::renew(std::string& error) {
    // Released before it is destroyed, as in the destructor, so the old context's objects do not
    // linger beside the new one.
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(egl_->display, egl_->context);
    egl_->context = EGL_NO_CONTEXT;
    return makeContext(error);
}

}  // namespace engine
