/*
 * Draws into a framebuffer of its own through a renderer that others may be using too. Every
 * drawing call and readback goes through select, which points the renderer at this canvas and its
 * design size first, so canvases sharing one renderer can take turns in any order.
 */
#include "engine/render/GlesOffscreen.h"

#include "engine/base/Log.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/detail/GlesRenderTarget.h"

namespace engine {

GlesOffscreen::GlesOffscreen(std::shared_ptr<GlesRenderer> renderer, int width, int height)
    : renderer_(std::move(renderer)),
      target_(std::make_unique<GlesRenderTarget>(width, height)),
      design_(static_cast<float>(width), static_cast<float>(height)) {}

GlesOffscreen::~GlesOffscreen() {
    // The renderer holds a bare pointer to the target, so it must let go before the target is
    // destroyed. Another canvas's target is left alone.
    if (renderer_->getTarget() == target_.get()) renderer_->setTarget(nullptr);
}

std::unique_ptr<GlesOffscreen> GlesOffscreen::create(std::shared_ptr<GlesRenderer> renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<GlesOffscreen> canvas(new GlesOffscreen(std::move(renderer), width, height));
    canvas->pixels_ = PixelImage::create(width, height, PixelImage::Format::Argb8888);
    if (!canvas->pixels_) {
        logError("Renderer", "cannot make a %d x %d picture: no room", width, height);
        return nullptr;
    }
    canvas->select();
    canvas->target_->adopt(canvas->renderer_->getLedger());  // made in the renderer's context, and kept there
    const bool made = canvas->target_->create();
    // Making the framebuffer changes GL bindings behind the renderer's back; this has it set its
    // whole state again before the next draw.
    GlesRenderer::stateChanged();
    if (!made) return nullptr;
    return canvas;
}

GlesRenderer& GlesOffscreen::select() {
    renderer_->setTarget(target_.get());
    renderer_->setDesignSize(design_);
    return *renderer_;
}

int GlesOffscreen::getWidth() const { return target_->getWidth(); }

int GlesOffscreen::getHeight() const { return target_->getHeight(); }

void GlesOffscreen::clear(Color4B color) { select().clear(color); }

void GlesOffscreen::drawNode(Node* node) { select().drawNode(node); }

const PixelImage* GlesOffscreen::readPixels() {
    // Triangles still waiting in the renderer's batch must be drawn before the pixels are read.
    select().flush();
    // A failed read gives a zeroed picture, not the previous one's pixels. The canvas owns the
    // picture, and the next read overwrites it.
    if (!target_->readInto(*pixels_)) pixels_->fill(0);
    GlesRenderer::stateChanged();
    return pixels_.get();
}

void GlesOffscreen::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    select().drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void GlesOffscreen::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    select().drawLabel(label, world, opacity);
}

}  // namespace engine
