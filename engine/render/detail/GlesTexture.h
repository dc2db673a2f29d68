#pragma once
#include <GLES2/gl2.h>

#include "engine/render/PixelImage.h"

namespace engine {

class GlesObjectLedger;

// Uploading pictures as OpenGL ES 2 textures: straight alpha, linear filtering (until the renderer
// picks nearest for a draw that maps texels one to one on pixels), clamped at the edges (pictures
// of any size need no mipmaps). Each texture made or deleted, and its filtering, is written down
// in the context's ledger.
struct GlesTexture {
    // Any picture, or the `region` of it (null: all of it); 0 (and a log line naming `what`)
    // when it cannot be uploaded.
    static GLuint upload(const PixelImage& picture, const char* what, GlesObjectLedger& ledger,
                         const PixelImage::Rect* region = nullptr);
    static void destroy(GLuint name, GlesObjectLedger& ledger);
    // A picture uploaded over several frames: storage for width × height texels (0 and a log line
    // when there is no room), then rows [first, first + rows) of `region` of an Rgba32 picture
    // (region.w × region.h = the storage) into the same rows of the texture.
    static GLuint allocate(int width, int height, const char* what, GlesObjectLedger& ledger);
    static void uploadRows(GLuint name, const PixelImage& rgba, const PixelImage::Rect& region, int first, int rows);
    // Nearest or linear filtering for the bound texture `name`, when it has the other.
    static void useNearest(GLuint name, bool nearest, GlesObjectLedger& ledger);
};

}  // namespace engine
