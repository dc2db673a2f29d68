/*
 * Draws the shots of a run as a grid of labelled tiles and writes it as one PNG. A single surface,
 * one row of tiles high, is cleared, drawn and passed to the encoder for each row in turn. The
 * encoder is told the full height at the start, so the rows added must sum to it. A shot or font
 * that can't be loaded leaves its place blank and doesn't fail the sheet.
 */
#include "host/runner/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>

#include "engine/render/PngEncoder.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlPixels.h"

namespace runner {
namespace {
constexpr int kLabelPoints = 12;
// Written straight into the pixels as alpha, red, green, blue, which matches the canvas format
// ARGB8888.
constexpr Uint32 kBackground = 0xff303030, kLabelBand = 0xffffffff;

SDL_Surface* newCanvas(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A shot made to fit its tile; a missing one leaves the tile empty.
void drawShot(SDL_Surface* sheet, const std::string& path, SDL_Rect tile) {
    SDL_Surface* shot = IMG_Load(path.c_str());
    if (!shot) return;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    if (!converted) return;
    // Stretches the whole shot over the tile without keeping its proportions; 768x1024 fits
    // 192x256 exactly.
    SDL_BlitScaled(converted, nullptr, sheet, &tile);
    SDL_FreeSurface(converted);
}

void drawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, SDL_Rect band) {
    SDL_FillRect(sheet, &band, kLabelBand);
    if (!font) return;
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 40, 40, 255});
    if (!label) return;
    // Centred vertically, with 4 pixels free at each side. A longer label is cut off at the right
    // instead of being scaled: a 192 pixel band shows at most 184 pixels of text.
    SDL_Rect at{band.x + 4, band.y + (band.h - label->h) / 2, std::min(label->w, band.w - 8), label->h};
    SDL_Rect source{0, 0, at.w, label->h};
    SDL_BlitSurface(label, &source, sheet, &at);
    SDL_FreeSurface(label);
}

}  // namespace

// The sheet goes to the encoder one row of tiles at a time: only that row's pixels are held.
bool ContactSheet::write(const std::vector<Tile>& tiles, const std::string& fontFile, const std::string& path,
                         std::string& error) {
    if (tiles.empty()) {
        error = "no shots";
        return false;
    }
    const int columns = std::min<int>(int(tiles.size()), kMaxColumns);
    // Rounds up so that a partly filled last row counts: 8 tiles in 6 columns give (8 + 5) / 6 = 2
    // rows.
    const int rows = (int(tiles.size()) + columns - 1) / columns;
    const int cellHeight = kTileHeight + kLabelHeight;
    const int width = kGap + columns * (kTileWidth + kGap);
    SDL_Surface* band = newCanvas(width, cellHeight + kGap);
    if (!band) {
        error = SDL_GetError();
        return false;
    }
    // The height is one gap on top plus, for each row, a cell and the gap below it: two rows make
    // 8 + 2 * 288 = 584.
    engine::PngEncoder png(width, kGap + rows * (cellHeight + kGap), false);
    SDL_FillRect(band, nullptr, kBackground);
    const engine::PixelImage bandRows = engine::SdlPixels::view(band);
    // The top gap: the first 8 lines of the still empty band. The same view serves for every row
    // below, as the band is redrawn in place.
    png.addRows(&bandRows, kGap);
    const bool ttf = TTF_Init() == 0;
    TTF_Font* font = ttf ? TTF_OpenFont(fontFile.c_str(), kLabelPoints) : nullptr;
    for (std::size_t first = 0; first < tiles.size(); first += std::size_t(columns)) {
        // Clears the row before, which would otherwise show through where the last row has fewer
        // tiles.
        SDL_FillRect(band, nullptr, kBackground);
        for (std::size_t i = first; i < std::min(tiles.size(), first + std::size_t(columns)); ++i) {
            const int x = kGap + int(i - first) * (kTileWidth + kGap);
            drawShot(band, tiles[i].path, SDL_Rect{x, 0, kTileWidth, kTileHeight});
            drawLabel(band, font, tiles[i].label, SDL_Rect{x, kTileHeight, kTileWidth, kLabelHeight});
        }
        png.addRows(&bandRows, band->h);
    }
    // The font must be closed before TTF_Quit, which is called only if TTF_Init succeeded.
    if (font) TTF_CloseFont(font);
    if (ttf) TTF_Quit();
    SDL_FreeSurface(band);
    std::vector<std::uint8_t> bytes;
    if (png.finish(bytes, error)) return engine::PngFile::write(bytes, path, error);
    std::remove(path.c_str());  // no stale sheet beside the new shots
    return false;
}

}  // namespace runner
