// Test-only: a GLES 2 context for the JVM's render thread, as a device's GLSurfaceView would
// make one, but on Mesa's surfaceless platform (no display, no window): the context's surface
// is a pbuffer of the requested size (RGBA8, depth 24, stencil 8), so framebuffer 0 is the
// surface as on a device, and the test reads it back. Bound by JNI naming to
// pbtest.EglSurfaceContext.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <cstdio>
#include <jni.h>
#include <vector>

namespace {
// Gives a Java caller a GLES 2 context to draw in, carried between calls as a jlong handle to a
// heap-allocated struct. Creation finds the display, config, surface and context in turn, makes
// them current on the calling thread and clears the surface. Reading pixels and finishing act on
// whatever context is current on the thread that calls them, so they belong on the thread that
// created it. Destroying the handle unbinds the context and frees the struct, after which the
// handle must not be used.
struct Context {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0;
    int height = 0;
};

// The platform call belongs to an EGL extension, so its address is asked for at run time. A
// missing function, an unknown platform and a failed initialisation all come back as
// EGL_NO_DISPLAY.
EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
    return display;
}

// Fills the struct step by step and stops at the first failure, leaving the later members at their
// EGL_NO_* values. The caller then passes the half-filled struct to release, which relies on those
// values.
bool makeCurrent(Context& c) {
    c.display = surfacelessDisplay();
    // The bound API is per-thread state that eglCreateContext reads, so it has to be set before
    // the context is made.
    if (c.display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) return false;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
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
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A search that matches nothing still succeeds, with a count of 0, so both results are tested.
    if (!eglChooseConfig(c.display, configAttribs, &config, 1, &count) || count < 1) return false;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, c.width, EGL_HEIGHT, c.height, EGL_NONE};
    c.surface = eglCreatePbufferSurface(c.display, config, surfaceAttribs);
    if (c.surface == EGL_NO_SURFACE) return false;
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, contextAttribs);
    if (c.context == EGL_NO_CONTEXT) return false;
    return eglMakeCurrent(c.display, c.surface, c.surface, c.context);
}

// A new surface starts black, as the test expects of a new context.
void clearSurface(const Context& c) {
    // A new pbuffer's contents are undefined until something is drawn. The viewport and the black
    // clear colour set here stay in the context afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, c.width, c.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void release(Context* c) {
    // A context that is still current is only marked for destruction, so it is unbound first; this
    // also lets go of the surface before it is destroyed.
    if (c->context != EGL_NO_CONTEXT) {
        eglMakeCurrent(c->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(c->display, c->context);
    }
    if (c->surface != EGL_NO_SURFACE) eglDestroySurface(c->display, c->surface);
    delete c;
}
}  // namespace

extern "C" JNIEXPORT jlong JNICALL Java_pbtest_EglSurfaceContext_nativeCreate(JNIEnv*, jclass, jint width,
                                                                              jint height) {
    auto* c = new Context;
    c->width = width;
    c->height = height;
    if (!makeCurrent(*c)) {
        // The error is read before release, whose own EGL calls would replace it.
        std::fprintf(stderr, "EglSurfaceContext: no surfaceless GLES 2 context (EGL error 0x%x)\n", eglGetError());
        release(c);
        return 0;
    }
    clearSurface(*c);
    return reinterpret_cast<jlong>(c);
}

extern "C" JNIEXPORT void JNICALL Java_pbtest_EglSurfaceContext_nativeDestroy(JNIEnv*, jclass, jlong handle) {
    // A handle of 0, which a failed creation returns, is ignored.
    if (handle) release(reinterpret_cast<Context*>(handle));
}

extern "C" JNIEXPORT void JNICALL Java_pbtest_EglSurfaceContext_nativeFinish(JNIEnv*, jclass) { glFinish(); }

// The framebuffer's pixels, RGBA, bottom row first (as GL reads them).
extern "C" JNIEXPORT jbyteArray JNICALL Java_pbtest_EglSurfaceContext_nativeReadPixels(JNIEnv* env, jclass,
                                                                                       jlong handle) {
    if (!handle) return nullptr;
    const Context& c = *reinterpret_cast<Context*>(handle);
    // Four bytes a pixel: a 4 by 2 surface gives 32. The cast comes first so that the product is
    // computed as size_t rather than int.
    std::vector<jbyte> pixels(static_cast<std::size_t>(c.width) * c.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows then follow each other without padding, whatever alignment earlier drawing left. With
    // an alignment of 8, a row 3 pixels wide would take 16 bytes instead of 12 and overrun the
    // vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    jbyteArray array = env->NewByteArray(static_cast<jsize>(pixels.size()));
    // A failed allocation gives null with a Java exception pending, so the copy is skipped and
    // null is returned.
    if (array) env->SetByteArrayRegion(array, 0, static_cast<jsize>(pixels.size()), pixels.data());
    return array;
}
