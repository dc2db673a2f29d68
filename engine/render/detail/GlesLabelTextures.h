#pragma once
#include <GLES2/gl2.h>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/detail/TextRaster.h"

namespace engine {

class Label;

// Labels' text as OpenGL ES 2 textures, one per label content, kept while it
// is drawn and dropped once it has not been drawn for a while (a typed
// paragraph makes a new string every frame). After a lost context the
// textures are made again from the labels' texts.
class GlesLabelTextures {
public:
    struct Text {
        GLuint texture = 0;  // 0: nothing to draw (missing font, blank text)
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    GlesLabelTextures() = default;
    ~GlesLabelTextures();
    GlesLabelTextures(const GlesLabelTextures&) = delete;
    GlesLabelTextures& operator=(const GlesLabelTextures&) = delete;

    const Text& textFor(const Label& label);
    // Called once per drawn frame.
    void endFrame();
    // The context that held the textures is gone: forget them without deleting.
    void forget() { texts_.clear(); }
    std::size_t size() const { return texts_.size(); }

private:
    Text render(const Label& label);

    TextRaster raster_;
    std::unordered_map<std::string, Text> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
