/*
 * Turns CPU pictures into GL textures, either in one call with upload() or in bands with
 * allocate() and then uploadRows(). upload() and allocate() both go through make(), which sets
 * filter and wrapping and enters the texture in the ledger only when GL reported no error. The
 * work is done on GL_TEXTURE_2D of the active unit, and a new or updated texture is left bound
 * there.
 */
#include "engine/render/detail/GlesTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/detail/GlesObjectLedger.h"

namespace engine {
namespace {
// Rows [first, first + rows) of the box, packed tightly as GLES 2 wants them (it cannot skip
// texels at the ends of a row): in place when the picture's rows are the box's, else copied.
const void* texelsOf(const PixelImage& rgba, const PixelImage::Rect& box, int first, int rows,
                     std::vector<unsigned char>& packed) {
    const std::size_t row = static_cast<std::size_t>(box.w) * 4;
    const auto* top = rgba.row(box.y + first) + static_cast<std::ptrdiff_t>(box.x) * 4;
    // Equal only when the box spans the full width of an unpadded picture. A box 10 wide in a
    // picture 100 wide has rows of 40 bytes against a pitch of at least 400, so its rows are
    // copied. The result points into the picture or into `packed`, and that one must live until GL
    // has read it.
    if (static_cast<std::size_t>(rgba.pitch) == row) return top;
    packed.resize(row * static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                    top + static_cast<std::ptrdiff_t>(y) * rgba.pitch, row);
    return packed.data();
}

void setFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

GLuint make(int width, int height, const void* texels, const char* what, GlesObjectLedger& ledger) {
    while (glGetError() != GL_NO_ERROR) {
    }  // only this upload's errors count below
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setFilter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        logWarning("Renderer", "cannot upload '%s' (%d x %d): GL error 0x%x", what, width, height, error);
        glDeleteTextures(1, &name);
        return 0;
    }
    ledger.textureMade(name, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return name;
}
}  // namespace

GLuint GlesTexture::upload(const PixelImage& picture, const char* what, GlesObjectLedger& ledger,
                           const PixelImage::Rect* region) {
    // Keeps the converted pixels alive until make() returns; stays null for a picture that is
    // Rgba32 already.
    std::unique_ptr<PixelImage> converted;
    if (picture.format != PixelImage::Format::Rgba32 && !(converted = picture.convert(PixelImage::Format::Rgba32))) {
        logWarning("Renderer", "cannot convert '%s' for upload: no room", what);
        return 0;
    }
    const PixelImage& rgba = converted ? *converted : picture;
    const PixelImage::Rect whole{0, 0, rgba.w, rgba.h};
    const PixelImage::Rect& box = region ? *region : whole;
    std::vector<unsigned char> packed;
    return make(box.w, box.h, texelsOf(rgba, box, 0, box.h, packed), what, ledger);
}

GLuint GlesTexture::allocate(int width, int height, const char* what, GlesObjectLedger& ledger) {
    return make(width, height, nullptr, what, ledger);
}

void GlesTexture::uploadRows(GLuint name, const PixelImage& rgba, const PixelImage::Rect& region, int first, int rows) {
    std::vector<unsigned char> packed;
    const void* texels = texelsOf(rgba, region, first, rows, packed);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // `first` counts from the region's top: with region.y = 20 and first = 8, picture row 28 lands
    // in texture row 8.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, region.w, rows, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

void GlesTexture::useNearest(GLuint name, bool nearest, GlesObjectLedger& ledger) {
    if (ledger.isNearest(name) == nearest) return;
    // Filtering is set on the bound texture, so `name` must be bound here; the ledger spares the
    // call when nothing changes.
    setFilter(nearest ? GL_NEAREST : GL_LINEAR);
    ledger.setNearest(name, nearest);
}

void GlesTexture::destroy(GLuint name, GlesObjectLedger& ledger) {
    if (!name) return;
    glDeleteTextures(1, &name);
    ledger.textureDeleted(name);
}

}  // namespace engine
