/*
 * Chooses between OpenGL ES 2 and the software renderer, and makes the canvases for shots and
 * render textures to match. A window settles the choice in its constructor, while a headless path
 * waits until the first canvas is asked for. The switch goes one way: once kind_ is Software,
 * ensureGles refuses at once and GLES is not tried again. While the object lives, the engine's
 * render textures get their canvases through the factory it installs, which points back to it.
 */
#include "host/desktop/DrawingPath.h"

#include <SDL.h>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/GlesHeadlessContext.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareOffscreen.h"

namespace desktop {
namespace {
constexpr const char* kTag = "Runner";
}  // namespace

DrawingPath::DrawingPath(runner::RendererKind wanted) : kind_(wanted) {
    engine::RenderTexture::setCanvasFactory([this](int width, int height) { return makeCanvas(width, height); });
}

DrawingPath::DrawingPath(runner::RendererKind wanted, SDL_Window* window, bool named) : DrawingPath(wanted) {
    window_ = window;
    named_ = named;
    // When this fails, useSoftware has already made the window's renderer, so returning here keeps
    // a second one from being created for the same window.
    if (kind_ == runner::RendererKind::Gles && !ensureGles()) return;
    if (kind_ == runner::RendererKind::Software) windowRenderer_ = engine::Renderer::createForWindow(window);
}

DrawingPath::~DrawingPath() {
    // The factory captures this object, so it is withdrawn before anything it uses goes away. The
    // canvas and the GLES renderer follow while their context still exists, and the contexts are
    // deleted after them.
    engine::RenderTexture::setCanvasFactory(nullptr);
    shots_.reset();
    gles_.reset();
    windowRenderer_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    headless_.reset();
}

unsigned DrawingPath::windowFlags(runner::RendererKind wanted) {
    if (wanted != runner::RendererKind::Gles) return 0;
    // SDL reads these attributes when it creates the window and the context, so this must run
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    return SDL_WINDOW_OPENGL;
}

// True when a GLES renderer is ready, making it on the first call. An empty reason means that the
// context exists; any failure fills it and ends in fallBack.
bool DrawingPath::ensureGles() {
    if (kind_ != runner::RendererKind::Gles) return false;
    if (gles_) return true;
    std::string reason;
    if (window_) {
        glContext_ = SDL_GL_CreateContext(window_);
        if (!glContext_)
            reason = std::string("cannot make an OpenGL ES 2 context for the window: ") + SDL_GetError();
        else if (preferSoftware())
            return false;
        else
            SDL_GL_SetSwapInterval(0);  // the runner paces its frames itself
    } else {
        headless_ = engine::GlesHeadlessContext::create(reason);
    }
    if (reason.empty() && !(gles_ = engine::GlesRenderer::create())) reason = "the OpenGL ES 2 context cannot draw";
    if (gles_) return true;
    fallBack(reason);
    return false;
}

bool DrawingPath::drawsOnTheProcessor(const std::string& glRenderer) {
    std::string name = glRenderer;
    // Lower-cased so that a name such as "SwiftShader" matches its entry in the list.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swiftshader"})
        if (name.find(rasteriser) != std::string::npos) return true;
    return false;
}

// The window's new context is current: on a driver that rasterises on the processor, the software
// renderer draws the same frames for a third to half of the processor time.
bool DrawingPath::preferSoftware() {
    const std::string driver = engine::GlesRenderer::driverName();
    // The driver's name can be read only with a context current, so the context is made first and
    // dropped again by useSoftware if it is not wanted.
    if (named_ || !drawsOnTheProcessor(driver)) return false;
    engine::logWarning(kTag,
                       "the window's OpenGL ES driver draws on the processor (%s); drawing with the software "
                       "renderer, which is cheaper there ('--renderer gles' keeps OpenGL ES)",
                       driver.c_str());
    useSoftware();
    return true;
}

void DrawingPath::fallBack(const std::string& reason) {
    engine::logWarning(kTag, "cannot draw with OpenGL ES 2 (%s); drawing with the software renderer", reason.c_str());
    useSoftware();
}

void DrawingPath::useSoftware() {
    kind_ = runner::RendererKind::Software;
    // The GL context is released before SDL's renderer takes over the window. A headless path gets
    // no window renderer, only software canvases.
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    headless_.reset();
    if (window_) windowRenderer_ = engine::Renderer::createForWindow(window_);
}

bool DrawingPath::canShowWindow() const { return gles_ || windowRenderer_; }

void DrawingPath::show(engine::Scene* scene) {
    if (gles_ && window_) {
        int width = 0, height = 0;
        // The drawable can have more pixels than the window has units on a high-density screen, so
        // the viewport takes its size from here.
        SDL_GL_GetDrawableSize(window_, &width, &height);
        gles_->setTarget(nullptr);
        gles_->setViewportSize(width, height);
        gles_->setDesignSize(engine::Size(768, 1024));
        gles_->render(scene);
        SDL_GL_SwapWindow(window_);
    } else if (windowRenderer_) {
        windowRenderer_->render(scene);
    }
}

engine::OffscreenCanvas* DrawingPath::shotCanvas(int width, int height) {
    // One canvas is kept and reused while the size stays the same. Asking for another size
    // destroys it, so a pointer from an earlier call must not be kept.
    if (!shots_ || shots_->getWidth() != width || shots_->getHeight() != height) shots_ = makeCanvas(width, height);
    return shots_.get();
}

std::unique_ptr<engine::OffscreenCanvas> DrawingPath::makeCanvas(int width, int height) {
    if (ensureGles())
        if (auto canvas = engine::GlesOffscreen::create(gles_, width, height)) return canvas;
    return engine::SoftwareOffscreen::create(width, height);
}

}  // namespace desktop
