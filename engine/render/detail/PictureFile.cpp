#include "engine/render/detail/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/TextureBinding.h"
#include "engine/scene/PictureHeader.h"
#include "engine/scene/PictureSizeLimit.h"
#include "engine/scene/Texture2D.h"

namespace engine {
namespace {
// The header is read before the decoder sees the bytes: the decoder sizes its buffers by what
// the header declares, and a small file may declare gigabytes. Only a PNG is decoded.
SDL_Surface* decodePng(const std::vector<std::uint8_t>& bytes, const std::string& path, std::string& error) {
    PictureHeader header;
    if (!PictureHeader::read(bytes.data(), bytes.size(), header)) {
        error = "cannot decode picture '" + path + "': not a PNG";
        return nullptr;
    }
    const std::string refusal = PictureSizeLimit::refusal(header);
    if (!refusal.empty()) {
        error = "picture '" + path + "' " + refusal;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* picture = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!picture) error = "cannot decode picture '" + path + "': " + IMG_GetError();
    return picture;
}

// The texture's own bytes, else its file's, read through the asset source.
SDL_Surface* load(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!bytes.empty()) return decodePng(bytes, path, error);
    std::vector<std::uint8_t> read;
    std::string why;
    if (!FileUtils::getInstance()->readFile(path, read, why)) {
        error = "cannot decode picture '" + path + "': " + why;
        return nullptr;
    }
    return decodePng(read, path, error);
}

std::shared_ptr<PendingPicture> pendingOf(const Texture2D& texture) {
    auto* binding = static_cast<TextureBinding*>(texture.getRendererHandle());
    return binding ? binding->takePending() : nullptr;
}
}  // namespace

SDL_Surface* PictureFile::decode(const Texture2D& texture) {
    std::string error;
    SDL_Surface* picture = load(texture.getPath(), texture.getEncodedData(), error);
    if (!picture) logWarning("Renderer", "%s", error.c_str());
    return picture;
}

SDL_Surface* PictureFile::decodeRgba(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                     std::string& error) {
    SDL_Surface* picture = load(path, bytes, error);
    if (!picture) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) error = "cannot convert picture '" + path + "': " + SDL_GetError();
    return rgba;
}

SDL_Surface* PictureFile::decodeRgba(const Texture2D& texture, Bounds& visible) {
    std::string error;
    SDL_Surface* rgba = nullptr;
    if (const std::shared_ptr<PendingPicture> pending = pendingOf(texture)) {
        rgba = pending->take(visible, error);
    } else {
        rgba = decodeRgba(texture.getPath(), texture.getEncodedData(), error);
        if (rgba) visible = visibleBounds(rgba);
    }
    if (!rgba) logWarning("Renderer", "%s", error.c_str());
    return rgba;
}

SDL_Surface* PictureFile::decodeRgba(const Texture2D& texture) {
    Bounds visible;
    return decodeRgba(texture, visible);
}

PictureFile::Bounds PictureFile::visibleBounds(SDL_Surface* picture) {
    Bounds bounds{picture->w, picture->h, 0, 0};
    const Uint32 alphaMask = picture->format->Amask;
    if (!alphaMask || picture->format->BytesPerPixel != 4) return {0, 0, picture->w, picture->h};
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(picture->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * picture->pitch);
        int x = 0;
        while (x < picture->w && !(row[x] & alphaMask)) ++x;
        if (x == picture->w) continue;
        int last = picture->w - 1;
        while (!(row[last] & alphaMask)) --last;
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, last + 1);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = y + 1;
    }
    return bounds;
}

}  // namespace engine
