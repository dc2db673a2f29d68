/*
 * Turns a texture's PNG bytes into RGBA pixels and finds the box of texels that are not fully
 * transparent. Decoding from bytes and from a path share one helper, which reads the header and
 * applies the size limit before it runs the decoder. For a texture, a picture already pending in
 * its binding is taken out first; otherwise its bytes or file are decoded on the spot. Failures
 * travel up as text, and the overloads that take a texture log it.
 */
#include "engine/render/detail/PictureFile.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PictureHeader.h"
#include "engine/core/PictureSizeLimit.h"
#include "engine/core/Texture2D.h"
#include "engine/render/detail/PendingPicture.h"
#include "engine/render/detail/PngDecoder.h"
#include "engine/render/detail/TextureBinding.h"

namespace engine {
namespace {
// The header is read before the decoder sees the bytes: the decoder sizes its buffers by what
// the header declares, and a small file may declare gigabytes. Only a PNG is decoded.
std::unique_ptr<PixelImage> decodePng(const std::vector<std::uint8_t>& bytes, const std::string& path,
                                      std::string& error) {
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
    std::string why;
    std::unique_ptr<PixelImage> picture = PngDecoder::decode(bytes, why);
    if (!picture) error = "cannot decode picture '" + path + "': " + why;
    return picture;
}

std::shared_ptr<PendingPicture> pendingOf(const Texture2D& texture) {
    // The handle is null until TextureBinding::of has run for the texture; this lookup does not
    // create a binding.
    auto* binding = static_cast<TextureBinding*>(texture.getRendererHandle());
    return binding ? binding->takePending() : nullptr;
}
}  // namespace

// The texture's own bytes, else its file's, read through the asset source.
std::unique_ptr<PixelImage> PictureFile::decodeRgba(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                                    std::string& error) {
    // With bytes at hand the path is not opened and serves only to name the picture in errors.
    if (!bytes.empty()) return decodePng(bytes, path, error);
    std::vector<std::uint8_t> read;
    std::string why;
    if (!FileUtils::getInstance()->readFile(path, read, why)) {
        error = "cannot decode picture '" + path + "': " + why;
        return nullptr;
    }
    return decodePng(read, path, error);
}

std::unique_ptr<PixelImage> PictureFile::decodeRgba(const Texture2D& texture, Bounds& visible) {
    std::string error;
    std::unique_ptr<PixelImage> rgba;
    if (const std::shared_ptr<PendingPicture> pending = pendingOf(texture)) {
        rgba = pending->take(visible, error);
    } else {
        rgba = decodeRgba(texture.getPath(), texture.getEncodedData(), error);
        // On failure this branch leaves `visible` as the caller passed it.
        if (rgba) visible = visibleBounds(*rgba);
    }
    if (!rgba) logWarning("Renderer", "%s", error.c_str());
    return rgba;
}

std::unique_ptr<PixelImage> PictureFile::decodeRgba(const Texture2D& texture) {
    Bounds visible;
    return decodeRgba(texture, visible);
}

PictureFile::Bounds PictureFile::visibleBounds(const PixelImage& picture) {
    if (!picture.hasAlpha) return {0, 0, picture.w, picture.h};
    // Starts inside out so that the first visible row sets every side. In a 4x4 picture whose one
    // visible texel is at (2, 1), left becomes min(4, 2) = 2, right max(0, 3) = 3, top 1 and
    // bottom 2. With no visible texel it stays {4, 4, 0, 0}, which counts as empty.
    Bounds bounds{picture.w, picture.h, 0, 0};
    for (int y = 0; y < picture.h; ++y) {
        const std::uint8_t* row = picture.row(y) + picture.alphaByte();
        int x = 0;
        while (x < picture.w && !row[std::ptrdiff_t(x) * 4]) ++x;
        if (x == picture.w) continue;
        // Needs no lower bound: the scan from the left found a visible texel at x, so this one
        // stops there at the latest.
        int last = picture.w - 1;
        while (!row[std::ptrdiff_t(last) * 4]) --last;
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, last + 1);
        bounds.top = std::min(bounds.top, y);
        // Rows are visited downwards, so the last visible one wins without a max.
        bounds.bottom = y + 1;
    }
    return bounds;
}

}  // namespace engine
