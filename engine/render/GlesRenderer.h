#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Canvas.h"
#include "engine/render/GlesObjectCounts.h"

namespace engine {

class GlesObjectLedger;
class GlesRenderTarget;
class Node;
class Scene;

// The Canvas on OpenGL ES 2, for the context current on the calling thread.
// The design space (768 × 1024, origin bottom-left) is stretched over the
// whole target, x and y independently, as on the SDL path. Consecutive
// triangles with the same texture and blend mode go out in one draw call from
// one streamed vertex buffer; pictures are uploaded once and kept in the
// texture's binding: decoded on a loader thread as their scene is built, they
// go up a few per frame before their first draw, or at it, whichever is first.
// A picture with see-through margins goes up as the box around its visible
// texels only, its texture coordinates mapped into that box as it is drawn.
// What leaves no mark is spared the fill: a picture shown texel for pixel is
// sampled with nearest filtering, and an opaque one at full opacity is drawn
// without blending; both leave the same pixels.
//
// When the host's context is lost, call contextLost(): every GL object is
// forgotten (it died with the context) and made again in whatever context is
// current at the next draw, from what the engine keeps: the textures' files,
// the labels' texts and the targets' sizes.
//
//     auto renderer = GlesRenderer::create();      // a context is current
//     renderer->setViewportSize(width, height);    // the surface, in pixels
//     renderer->render(scene);                     // then the host swaps
//
// GL and the renderer's internals stay behind the class: a host includes this
// header without GL's.
class GlesRenderer : public Canvas {
public:
    // Null (and a log line) when the current context cannot run the renderer.
    static std::unique_ptr<GlesRenderer> create();
    // The current context's driver, as GL_RENDERER names it ("llvmpipe (LLVM 15.0.6, 256 bits)");
    // empty when none is current.
    static std::string driverName();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    void setDesignSize(Size size);
    Size getDesignSize() const;
    // The default framebuffer's size in pixels (the window's or the device's surface).
    void setViewportSize(int width, int height);
    // Where the next draws land; null: the default framebuffer. The target outlives its use here.
    void setTarget(GlesRenderTarget* target);
    GlesRenderTarget* getTarget() const;

    // Clears to black and draws the tree with the identity transform; the host presents.
    void render(Scene* scene);
    void renderNode(Node* node);
    // The parts of a frame, for callers that compose their own.
    void clear(Color4B color);
    void drawNode(Node* node);
    // Sends what is batched to GL.
    void flush();

    // The host's context is gone; the next draw makes everything again in the current one.
    void contextLost();
    // Makes the program and buffers in the current context now; false (and a log line) when it cannot.
    bool recreate();
    static void limitPictureSize();

    // Someone else bound GL objects: the next draw sets the renderer's state again.
    static void stateChanged();

    // Draw calls sent since the last clear.
    int getDrawCalls() const;
    // Upright pictures are drawn only over their visible texels (plus a margin for filtering), which
    // leaves the same pixels and fills fewer. On unless turned off (to measure what it saves).
    void setTrimming(bool trim);
    // Pictures uploaded since the renderer was made; of those, the ones uploaded ahead of their
    // first draw (decoded on a loader thread while their scene waited to be shown).
    int getUploads() const;
    int getUploadsAhead() const;
    // The GL objects alive in the current context that this renderer and its targets made.
    GlesObjectCounts getLiveObjects() const;
    // Where the current context's objects are written down: also the key of the pictures'
    // textures in their bindings. A new context gets a new one.
    const std::shared_ptr<GlesObjectLedger>& getLedger() const;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) override;

private:
    struct Impl;
    GlesRenderer();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
