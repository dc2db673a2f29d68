/*
 * Turns a texture into a picture node. Setting a texture also sets the content size and the file
 * name, and drawing sends one quad to the canvas, spanning the content size and tinted with the
 * node's colour and the opacity passed in.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::instance().addImage(file));
    // Must follow the call above, which sets the name from the texture or clears it. The requested
    // name is thus kept even when no picture was found.
    fileName_ = file;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setContentSize(texture ? texture->getContentSize() : Size::ZERO);
    if (texture) {
        const std::string& path = texture->getPath();
        // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
        // is kept; "a/b.png" gives "b.png".
        fileName_ = path.substr(path.find_last_of('/') + 1);
    } else {
        fileName_.clear();
    }
}

void Sprite::draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    const Size s = getContentSize();
    const Color3B c = getColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // Flipping swaps texture coordinates, not corners, so the quad keeps its place and winding.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    // Texture v runs downwards, node y upwards.
    const Vertex quad[4] = {
        {world.apply({0, 0}), color, {u0, v1}},
        {world.apply({s.width, 0}), color, {u1, v1}},
        {world.apply({s.width, s.height}), color, {u1, v0}},
        {world.apply({0, s.height}), color, {u0, v0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.drawTriangles(texture_.get(), quad, 4, indices, 6, blend_);
}

}  // namespace engine
