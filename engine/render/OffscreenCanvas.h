#pragma once
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/core/Canvas.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Node;

// A canvas that draws into a picture of its own, whatever draws it (SDL's
// software renderer or OpenGL ES 2 into a framebuffer object). Screenshots
// and render textures use it, so their files are the same either way.
class OffscreenCanvas : public Canvas {
public:
    virtual void setDesignSize(Size size) = 0;
    virtual void clear(Color4B color) = 0;
    // Draws the tree (null: nothing) with the identity transform.
    virtual void drawNode(Node* node) = 0;
    // The picture so far, upright, Argb8888; owned by the canvas, valid until the next draw.
    virtual const PixelImage* readPixels() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
};

}  // namespace engine
