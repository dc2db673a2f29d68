#pragma once
// The render benchmarks' draw list: 768 × 1024 frames of full-screen pictures with
// alpha and small ones, every other sprite a different picture, shared by every
// drawing path measured on it.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Texture2D.h"

namespace bench {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kFullScreen = 20;  // the rest of a longer list is small pictures

// A picture as PNG bytes: a soft diagonal gradient with a see-through border.
inline std::vector<std::uint8_t> pngPicture(int width, int height, Uint8 hue) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x < 8 || y < 8 || x >= width - 8 || y >= height - 8;
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, hue, Uint8(x * 255 / width), Uint8(y * 255 / height), border ? 0 : 230);
        }
    std::vector<std::uint8_t> bytes(std::size_t(width) * height * 4 + 65536);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SavePNG_RW(surface, stream, 0);
    bytes.resize(std::size_t(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

struct Placement {
    int texture;  // 0..3 full-screen pictures, 4..7 small ones
    float x, y;   // centre, design space
    std::uint8_t opacity;
};

// The list for 40 sprites (full-screen and small in turn); longer lists add small ones.
inline std::vector<Placement> drawList(int sprites = 40) {
    std::vector<Placement> list;
    for (int i = 0, full = 0; i < sprites; ++i) {
        const bool isFull = i % 2 == 0 && full < kFullScreen;
        full += isFull;
        list.push_back({(isFull ? 0 : 4) + i % 4, isFull ? kWidth / 2.0f + (i % 5) * 6 : 60.0f + (i * 97) % 640,
                        isFull ? kHeight / 2.0f - (i % 3) * 6 : 80.0f + (i * 151) % 860,
                        std::uint8_t(i % 3 ? 255 : 160)});
    }
    return list;
}

// The eight pictures, made once, shared by every way of drawing.
struct Pictures {
    Pictures() {
        for (int i = 0; i < 8; ++i) {
            const bool full = i < 4;
            textures.emplace_back(engine::Texture2D::createWithPngData(
                pngPicture(full ? kWidth : 200, full ? kHeight : 160, Uint8(40 * i)), "picture" + std::to_string(i)));
        }
    }
    std::vector<engine::RefPtr<engine::Texture2D>> textures;
};

inline void setUpDirector() {
    using namespace engine;
    Director::getInstance()->reset();
    GLView* view = GLView::createWithFrameSize("bench", Size(kWidth, kHeight));
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(view);
}

// The list through SDL's own renderer onto its current target, cleared to black first. The
// design space's y grows upwards, SDL's downwards.
inline void drawWithSdl(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures,
                        const std::vector<Placement>& list) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : list) {
        SDL_Texture* texture = textures[std::size_t(p.texture)];
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const SDL_FRect box{p.x - float(w) / 2, float(kHeight) - p.y - float(h) / 2, float(w), float(h)};
        SDL_SetTextureAlphaMod(texture, p.opacity);
        SDL_RenderCopyF(renderer, texture, nullptr, &box);
    }
    SDL_RenderFlush(renderer);
}

}  // namespace bench
