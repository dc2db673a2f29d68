#include "host/desktop/BubbleFit.h"

#include <SDL.h>
#include <cmath>
#include <memory>

namespace desktop {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Alpha by pixel, whatever format the picture came in.
class AlphaMap {
public:
    explicit AlphaMap(SDL_Surface* picture)
        : argb_(picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, SDL_FreeSurface) {}
    bool valid() const { return argb_ != nullptr; }
    int width() const { return argb_->w; }
    int height() const { return argb_->h; }
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= argb_->w || y >= argb_->h) return 0;
        const auto* row = static_cast<const std::uint8_t*>(argb_->pixels) + std::size_t(y) * std::size_t(argb_->pitch);
        return std::uint8_t(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    }

private:
    SurfacePtr argb_;
};

}  // namespace

double BubbleFit::carriedShare(const StoryBubble& page, SDL_Surface* text, SDL_Surface* bubble) {
    const AlphaMap letters(text), body(bubble);
    if (!letters.valid()) return 1;
    if (!body.valid()) return 0;
    // Text pixel (i, j), rows from the top, in the popup's space: the picture hangs from the
    // top-left corner of the label's box.
    const float left = page.labelPosition.x - page.labelBox.width / 2, top = page.labelPosition.y;
    // Popup units per screen pixel, across and up: the page squashes both text and bubble.
    const float across = kMargin, up = kMargin / page.pageScaleY;
    const auto bodyAlpha = [&](float x, float y) {
        const float u = (x - page.bubblePosition.x) / page.bubbleScale + float(body.width()) / 2;
        const float v = float(body.height()) / 2 - (y - page.bubblePosition.y) / page.bubbleScale;
        return body.at(int(std::floor(u)), int(std::floor(v)));
    };
    long inked = 0, carried = 0;
    for (int j = 0; j < letters.height(); ++j)
        for (int i = 0; i < letters.width(); ++i) {
            if (letters.at(i, j) < kInked) continue;
            ++inked;
            const float x = left + float(i) + 0.5f, y = top - float(j) - 0.5f;
            bool onBody = true;
            for (int dy = -1; dy <= 1 && onBody; ++dy)
                for (int dx = -1; dx <= 1 && onBody; ++dx)
                    onBody = bodyAlpha(x + float(dx) * across, y + float(dy) * up) >= kOpaque;
            carried += onBody;
        }
    return inked == 0 ? 1 : double(carried) / double(inked);
}

}  // namespace desktop
