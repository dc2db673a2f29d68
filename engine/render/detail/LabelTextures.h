#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/detail/TextRaster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Label;

// Labels' text rendered (by TextRaster) into textures of one SDL renderer. The text
// is rendered white so the caller tints it with the label's colour; a texture
// is kept per label content and dropped once it has not been drawn for a while
// (a typed paragraph makes a new string every frame).
class LabelTextures {
public:
    struct Text {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (missing font, blank text)
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit LabelTextures(SDL_Renderer* renderer);
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    const Text& textFor(const Label& label);
    // Called once per drawn frame.
    void endFrame();
    std::size_t size() const { return texts_.size(); }

private:
    Text render(const Label& label);

    SDL_Renderer* renderer_;
    TextRaster raster_;
    std::unordered_map<std::string, Text> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
