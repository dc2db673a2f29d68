#pragma once
#include <memory>

#include "engine/render/OffscreenCanvas.h"

namespace engine {

class Renderer;

// The off-screen canvas on SDL's software renderer: the reference picture and the fallback.
class SoftwareOffscreen : public OffscreenCanvas {
public:
    // Null (and a log line) when the picture cannot be made.
    static std::unique_ptr<SoftwareOffscreen> create(int width, int height);
    ~SoftwareOffscreen() override;

    void setDesignSize(Size size) override;
    void clear(Color4B color) override;
    void drawNode(Node* node) override;
    const PixelImage* readPixels() override;
    int getWidth() const override { return width_; }
    int getHeight() const override { return height_; }

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) override;

private:
    SoftwareOffscreen(std::unique_ptr<Renderer> renderer, int width, int height);
    std::unique_ptr<Renderer> renderer_;
    int width_;
    int height_;
    PixelImage pixels_;  // the renderer's own picture, borrowed
};

}  // namespace engine
