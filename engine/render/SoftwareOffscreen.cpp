/*
 * An off-screen canvas that forwards its drawing to an owned Renderer and exposes that renderer's
 * surface as a picture. `create` makes the renderer first, so an instance always has one, and
 * `readPixels` then looks at what was drawn.
 */
#include "engine/render/SoftwareOffscreen.h"

#include "engine/render/Renderer.h"
#include "engine/render/SdlPixels.h"

namespace engine {

SoftwareOffscreen::SoftwareOffscreen(std::unique_ptr<Renderer> renderer, int width, int height)
    : renderer_(std::move(renderer)),
      width_(width),
      height_(height),
      pixels_(PixelImage::borrow(nullptr, 0, 0, 0, PixelImage::Format::Argb8888)) {}

// Defined here, where Renderer is a complete type, as the unique_ptr needs for deleting it.
SoftwareOffscreen::~SoftwareOffscreen() = default;

std::unique_ptr<SoftwareOffscreen> SoftwareOffscreen::create(int width, int height) {
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(width, height);
    if (!renderer) return nullptr;
    return std::unique_ptr<SoftwareOffscreen>(new SoftwareOffscreen(std::move(renderer), width, height));
}

void SoftwareOffscreen::setDesignSize(Size size) { renderer_->setDesignSize(size); }

void SoftwareOffscreen::clear(Color4B color) { renderer_->clear(color); }

void SoftwareOffscreen::drawNode(Node* node) { renderer_->drawNode(node); }

const PixelImage* SoftwareOffscreen::readPixels() {
    // The view is taken anew on each call into the same member, so an earlier returned pointer
    // shows the new view; its texels last only as long as the renderer's surface.
    pixels_ = SdlPixels::view(renderer_->getSurface());
    return &pixels_;
}

void SoftwareOffscreen::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                      int indexCount, BlendMode blend) {
    renderer_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void SoftwareOffscreen::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    renderer_->drawLabel(label, world, opacity);
}

}  // namespace engine
