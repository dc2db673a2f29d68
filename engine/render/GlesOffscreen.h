#pragma once
#include <memory>

#include "engine/render/OffscreenCanvas.h"

namespace engine {

class GlesRenderTarget;
class GlesRenderer;

// The off-screen canvas on OpenGL ES 2: a framebuffer object of its own, drawn
// by a renderer that may be shared with the window and other pictures (so
// pictures uploaded once serve them all), read back upright.
class GlesOffscreen : public OffscreenCanvas {
public:
    // Null (and a log line) when the framebuffer cannot be made in the current context.
    static std::unique_ptr<GlesOffscreen> create(std::shared_ptr<GlesRenderer> renderer, int width, int height);
    ~GlesOffscreen() override;

    void setDesignSize(Size size) override { design_ = size; }
    void clear(Color4B color) override;
    void drawNode(Node* node) override;
    const PixelImage* readPixels() override;
    int getWidth() const override;
    int getHeight() const override;
    GlesRenderer& getRenderer() const { return *renderer_; }

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) override;

private:
    GlesOffscreen(std::shared_ptr<GlesRenderer> renderer, int width, int height);
    // Points the shared renderer at this picture.
    GlesRenderer& select();

    std::shared_ptr<GlesRenderer> renderer_;
    std::unique_ptr<GlesRenderTarget> target_;
    Size design_;
    std::unique_ptr<PixelImage> pixels_;
};

}  // namespace engine
