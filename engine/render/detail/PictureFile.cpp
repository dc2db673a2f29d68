#include "engine/render/detail/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"

namespace engine {
namespace {
SDL_Surface* load(const Texture2D& texture) {
    const auto& bytes = texture.getEncodedData();
    if (bytes.empty()) return IMG_Load(texture.getPath().c_str());
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? IMG_Load_RW(stream, 1) : nullptr;
}
}  // namespace

SDL_Surface* PictureFile::decodeRgba(const Texture2D& texture) {
    SDL_Surface* picture = load(texture);
    if (!picture) {
        logWarning("Renderer", "cannot decode picture '%s': %s", texture.getPath().c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) logWarning("Renderer", "cannot convert picture '%s': %s", texture.getPath().c_str(), SDL_GetError());
    return rgba;
}

}  // namespace engine
