#include "engine/render/detail/GlesTexture.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

GLuint GlesTexture::upload(SDL_Surface* picture, const char* what) {
    SDL_Surface* rgba = picture->format->format == SDL_PIXELFORMAT_RGBA32
                            ? picture
                            : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        logWarning("Renderer", "cannot convert '%s' for upload: %s", what, SDL_GetError());
        return 0;
    }
    // Rows packed tightly, whatever the surface's pitch.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<unsigned char> packed(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    row);
    const int width = rgba->w, height = rgba->h;
    if (rgba != picture) SDL_FreeSurface(rgba);

    while (glGetError() != GL_NO_ERROR) {
    }  // only this upload's errors count below
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logWarning("Renderer", "cannot upload '%s' (%d x %d): GL error 0x%x", what, width, height, error);
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

GlesTexture::Bounds GlesTexture::visibleBounds(SDL_Surface* picture) {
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

void GlesTexture::destroy(GLuint name) {
    if (name) glDeleteTextures(1, &name);
}

}  // namespace engine
