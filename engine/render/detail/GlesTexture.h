#pragma once
#include <GLES2/gl2.h>

struct SDL_Surface;

namespace engine {

// Uploading pictures as OpenGL ES 2 textures: straight alpha, linear filtering,
// clamped at the edges (pictures of any size need no mipmaps).
struct GlesTexture {
    // Any 32-bit surface; 0 (and a log line naming `what`) when it cannot be uploaded.
    static GLuint upload(SDL_Surface* picture, const char* what);
    static void destroy(GLuint name);
    // The smallest rectangle of texels (right and bottom exclusive) holding every texel that is not
    // fully transparent; empty (right <= left) for an all-transparent picture. Any 32-bit surface with alpha.
    struct Bounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static Bounds visibleBounds(SDL_Surface* picture);
};

}  // namespace engine
