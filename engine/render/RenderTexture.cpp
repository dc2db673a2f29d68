#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::RenderTexture(std::unique_ptr<Renderer> renderer, int width, int height)
    : renderer_(std::move(renderer)), width_(width), height_(height) {
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    renderer_->setDesignSize(getContentSize());
    renderer_->clear(Color4B{0, 0, 0, 0});
}

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("RenderTexture", "cannot make a %d x %d picture", width, height);
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(width, height);
    if (!renderer) return nullptr;
    auto* target = new RenderTexture(std::move(renderer), width, height);
    target->autorelease();
    return target;
}

void RenderTexture::begin() { renderer_->clear(Color4B{0, 0, 0, 0}); }

void RenderTexture::end() { renderer_->drawNode(nullptr); }

void RenderTexture::draw(Node* node) {
    begin();
    renderer_->drawNode(node);
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    std::string error;
    if (PngFile::save(renderer_->getSurface(), path, withAlpha, error)) return true;
    logWarning("RenderTexture", "cannot save '%s': %s", path.c_str(), error.c_str());
    return false;
}

SDL_Surface* RenderTexture::getSurface() const { return renderer_->getSurface(); }

void RenderTexture::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    renderer_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void RenderTexture::drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) {
    renderer_->drawLabel(label, world, opacity);
}

}  // namespace engine
