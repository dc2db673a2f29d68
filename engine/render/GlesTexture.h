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
};

}  // namespace engine
