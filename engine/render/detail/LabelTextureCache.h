#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/detail/TextRaster.h"

namespace engine {

class Label;

// Labels' text as textures of one drawing path, one per label content: rendered by
// TextRaster, handed to the path's `upload`, kept while it is drawn and dropped (through
// `destroy`) once it has not been drawn for a while (a typed paragraph makes a new
// string every frame). `Handle` is the path's texture: a null handle draws nothing.
template <typename Handle>
class LabelTextureCache {
public:
    struct Text {
        Handle texture{};  // null: nothing to draw (missing font, blank text)
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using Upload = std::function<Handle(const PixelImage& picture, const Label& label)>;
    using Destroy = std::function<void(Handle texture)>;

    LabelTextureCache(Upload upload, Destroy destroy) : upload_(std::move(upload)), destroy_(std::move(destroy)) {}
    ~LabelTextureCache() {
        for (auto& [key, text] : texts_)
            if (text.texture) destroy_(text.texture);
    }
    LabelTextureCache(const LabelTextureCache&) = delete;
    LabelTextureCache& operator=(const LabelTextureCache&) = delete;

    const Text& textFor(const Label& label) {
        static const Text nothing;
        const std::string key = raster_.keyFor(label);
        if (key.empty()) return nothing;
        auto it = texts_.find(key);
        if (it == texts_.end()) it = texts_.emplace(key, render(label)).first;
        it->second.lastUsed = frame_;
        return it->second;
    }
    // Called once per drawn frame.
    void endFrame() {
        ++frame_;
        std::erase_if(texts_, [this](auto& entry) {
            const Text& text = entry.second;
            if (text.lastUsed + kKeepFrames >= frame_) return false;
            if (text.texture) destroy_(text.texture);
            return true;
        });
    }
    // The textures went with their context: forget them without destroying.
    void forget() { texts_.clear(); }
    std::size_t size() const { return texts_.size(); }

private:
    // Long enough to survive a label hidden for a moment, short enough that typed text does not pile up.
    static constexpr std::uint64_t kKeepFrames = 30;

    Text render(const Label& label) {
        Text text;
        const std::unique_ptr<PixelImage> picture = raster_.render(label);
        if (!picture) return text;  // blank text has no width, or no font: nothing to draw
        text.texture = upload_(*picture, label);
        text.width = picture->w;
        text.height = picture->h;
        return text;
    }

    Upload upload_;
    Destroy destroy_;
    TextRaster raster_;
    std::unordered_map<std::string, Text> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
