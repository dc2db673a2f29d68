#include "GlesFrameDrawer.h"

#include <EGL/egl.h>

#include "engine/base/Log.h"
#include "engine/render/GlesOffscreen.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/RenderTexture.h"

void GlesFrameDrawer::surfaceCreated() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        engine::logWarning("DeviceModule",
                           "nativeSurfaceCreated without a current GLES context on this thread; nothing is drawn until "
                           "it is called with one");
        if (renderer_) renderer_->contextLost();  // whatever context the objects lived in, it is not current
        return;
    }
    if (renderer_) {
        renderer_->contextLost();  // the objects of an earlier context are gone; made again at the next draw
        return;
    }
    renderer_ = engine::GlesRenderer::create();  // null (and a log line) when the context cannot run it
    if (!renderer_) return;
    if (width_ > 0) renderer_->setViewportSize(width_, height_);
    useForOffscreenPictures();
}

// The factory holds the renderer weakly and outlives the drawer harmlessly: once the renderer is
// gone, no picture is made (a line says so). The device library has no drawing in memory: SDL's
// software renderer stays out of it. (The drawer may be destroyed at the process's exit, after
// the factory's own storage, so it never touches the factory then.)
void GlesFrameDrawer::useForOffscreenPictures() {
    std::weak_ptr<engine::GlesRenderer> weak = renderer_;
    engine::RenderTexture::setCanvasFactory([weak](int width, int height) -> std::unique_ptr<engine::OffscreenCanvas> {
        if (auto renderer = weak.lock()) return engine::GlesOffscreen::create(renderer, width, height);
        return nullptr;
    });
}

void GlesFrameDrawer::surfaceChanged(int width, int height) {
    width_ = width;
    height_ = height;
    if (renderer_) renderer_->setViewportSize(width, height);
}

void GlesFrameDrawer::draw(engine::Scene* scene) {
    if (!renderer_) return;
    renderer_->setTarget(nullptr);  // the surface, whatever an off-screen picture last pointed it at
    renderer_->render(scene);
}

void GlesFrameDrawer::surfaceLost() {
    if (renderer_) renderer_->contextLost();
}
