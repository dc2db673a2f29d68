/*
 * Keeps an off-screen canvas behind a node and passes drawing calls on to it. The canvas comes
 * from a process-wide factory, which must be set before create can succeed. A picture is drawn
 * either between begin and end or by one call of draw, then read back from the same canvas for
 * saving or for getPixels.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {
RenderTexture::CanvasFactory& canvasFactory() {
    // Built on first use, so it exists even when the factory is set during static initialization.
    static RenderTexture::CanvasFactory factory;
    return factory;
}
}  // namespace

void RenderTexture::setCanvasFactory(CanvasFactory factory) { canvasFactory() = std::move(factory); }

RenderTexture::RenderTexture(std::unique_ptr<OffscreenCanvas> canvas, int width, int height)
    : canvas_(std::move(canvas)), width_(width), height_(height) {
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Design size equal to pixel size gives a scale of 1: a point at x = 10 lands 10 pixels from
    // the left.
    canvas_->setDesignSize(getContentSize());
    canvas_->clear(Color4B{0, 0, 0, 0});
}

// Defined here because destroying canvas_ needs the complete OffscreenCanvas, which the header
// just declares.
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("RenderTexture", "cannot make a %d x %d picture", width, height);
        return nullptr;
    }
    // Tested first, since calling an empty std::function throws.
    std::unique_ptr<OffscreenCanvas> canvas = canvasFactory() ? canvasFactory()(width, height) : nullptr;
    if (!canvas) {
        logError("RenderTexture", "cannot make a %d x %d picture: nothing draws off screen", width, height);
        return nullptr;
    }
    auto* target = new RenderTexture(std::move(canvas), width, height);
    target->autorelease();
    return target;
}

void RenderTexture::begin() { canvas_->clear(Color4B{0, 0, 0, 0}); }

// There is no node left to visit; in Renderer the same call closes the label frame and flushes the
// queued drawing.
void RenderTexture::end() { canvas_->drawNode(nullptr); }

void RenderTexture::draw(Node* node) {
    begin();
    canvas_->drawNode(node);
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    std::string error;
    // A null picture is refused by the encoder with a message, so it ends in the same warning as a
    // failed write.
    if (PngFile::save(canvas_->readPixels(), path, withAlpha, error)) return true;
    logWarning("RenderTexture", "cannot save '%s': %s", path.c_str(), error.c_str());
    return false;
}

const PixelImage* RenderTexture::getPixels() const { return canvas_->readPixels(); }

void RenderTexture::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    canvas_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void RenderTexture::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    canvas_->drawLabel(label, world, opacity);
}

}  // namespace engine
