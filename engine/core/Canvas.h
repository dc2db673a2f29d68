#pragma once
// What nodes draw onto. The renderer implements it; the scene graph only
// describes triangles and labels, so it stays free of any graphics library.
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;
class Label;

struct Vertex {
    Vec2 position;  // world (design-space) coordinates
    Color4B color;
    Vec2 uv;  // texture coordinates, 0..1, v down
};

enum class BlendMode { Normal, Additive };

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    virtual void drawLabel(const Label& label, const AffineTransform& world, std::uint8_t opacity) = 0;
};

}  // namespace engine
