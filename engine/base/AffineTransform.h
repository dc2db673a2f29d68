#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// 2-D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: apply `other` first, then this.
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverse() const;
    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    static const AffineTransform IDENTITY;
};

}  // namespace engine
