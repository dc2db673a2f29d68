#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Label;

// Renders labels' text with SDL2_ttf into pictures in memory, white on
// transparent so the drawing path tints it with the label's colour. Keeps
// the fonts it opened; any drawing path uploads the pictures its own way.
class TextRaster {
public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // What the picture depends on (font, size, wrap width, alignment, text); empty when no font can draw it.
    std::string keyFor(const Label& label);
    // The text's picture (ARGB8888, caller frees); null for blank text or a missing font.
    SDL_Surface* render(const Label& label);

private:
    TTF_Font* fontFor(const std::string& path, int pointSize);
    TTF_Font* openFont(const std::string& path, int pointSize);
    std::string fontPathFor(const std::string& file);
    static int pointSizeOf(const Label& label);

    // A font reads its file's bytes as it draws: they stay while any size of it is open.
    std::map<std::string, std::vector<std::uint8_t>> fontFiles_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    bool ttfReady_ = false;
};

}  // namespace engine
