#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/render/PixelImage.h"

namespace engine {

class OffscreenCanvas;

// An off-screen picture that nodes draw into, one design unit per pixel
// (origin bottom-left), saved as PNG into the writable folder. It has its own
// off-screen canvas (SDL's software renderer unless the host chose another
// drawing path), so it works the same with or without a window.
//
//     target->begin();
//     layer->visit(*target, AffineTransform::IDENTITY, 255);
//     target->end();
//     target->saveToFile("Image_Save.png", false);
class RenderTexture : public Node, public Canvas {
public:
    // Null (and a log line) when the picture cannot be made.
    static RenderTexture* create(int width, int height);
    // Where new render textures draw, set by the drawing path (SoftwareOffscreen::create for SDL's
    // software renderer). With none, or when it gives none, no picture is made.
    using CanvasFactory = std::function<std::unique_ptr<OffscreenCanvas>(int width, int height)>;
    static void setCanvasFactory(CanvasFactory factory);
    ~RenderTexture() override;

    // Clears the picture to transparent; what is drawn on this canvas until end() lands in it.
    void begin();
    void end();
    // begin(), the node with the identity transform, end().
    void draw(Node* node);
    using Node::draw;

    // Writes fileName into the writable folder; without alpha the PNG is 24-bit RGB.
    // False, with one log line, when the file cannot be written; no half or stale file stays.
    bool saveToFile(const std::string& fileName, bool withAlpha = true);
    // The picture's pixels (Argb8888), valid until the next draw.
    const PixelImage* getPixels() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) override;

private:
    RenderTexture(std::unique_ptr<OffscreenCanvas> canvas, int width, int height);
    std::unique_ptr<OffscreenCanvas> canvas_;
    int width_;
    int height_;
};

}  // namespace engine
