#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Canvas.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

// A picture. Its content size is the picture's size; a missing picture gives
// an empty sprite (0 × 0, draws nothing) and a log line.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    // Shows another picture; the content size follows it.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The picture's file name as the book wrote it (for a texture: the file part of its path).
    const std::string& getFileName() const { return fileName_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Canvas& canvas, const AffineTransform& world, std::uint8_t opacity) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    std::string fileName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
