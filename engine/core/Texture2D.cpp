/*
 * Makes textures from a PNG file or from PNG bytes in memory, taking only the size from the header
 * and leaving the pixels undecoded. Both ways share one header check, which yields null and a
 * reason for a picture that is refused. A renderer's handle is stored with the function that frees
 * it, which runs when the handle is replaced or the texture is destroyed.
 */
#include "engine/core/Texture2D.h"

#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/PictureHeader.h"
#include "engine/core/PictureSizeLimit.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {
// A stream may hand out fewer bytes than asked before its end; the count read.
std::size_t readUpTo(AssetStream& in, std::uint8_t* into, std::size_t count) {
    std::string error;
    std::size_t total = 0;
    while (total < count) {
        const std::ptrdiff_t got = in.read(into + total, count - total, error);
        // Ends the loop on a failure as well as at the end of the data; a count that falls short
        // is then refused by the header check.
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}
}  // namespace

Texture2D::~Texture2D() {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    // Without this the cache would go on returning the address of a destroyed texture for its
    // path.
    TextureCache::instance().forget(this);
}

void Texture2D::setRendererHandle(void* handle, std::function<void(void*)> release) {
    // The old handle is freed with its own release function before the new pair is stored, so the
    // new handle must not be the current one.
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    handle_ = handle;
    releaseHandle_ = std::move(release);
}

namespace {
// The header of a picture that may be decoded; false with the reason otherwise.
bool usableHeader(const std::uint8_t* bytes, std::size_t size, PictureHeader& header, std::string* problem) {
    std::string why;
    if (!PictureHeader::read(bytes, size, header)) {
        why = "is not a PNG picture";
    } else {
        why = PictureSizeLimit::refusal(header);
    }
    // Written on success too, which clears a reason left over from an earlier call.
    if (problem) *problem = why;
    return why.empty();
}
}  // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath, std::string* problem) {
    std::string error;
    const std::unique_ptr<AssetStream> in = FileUtils::getInstance()->openFile(fullPath, error);
    std::uint8_t bytes[PictureHeader::kBytesNeeded] = {};
    // A file that does not open counts as 0 bytes and fails the same check as one that is too
    // short.
    const std::size_t got = in ? readUpTo(*in, bytes, sizeof bytes) : 0;
    PictureHeader header;
    if (!usableHeader(bytes, got, header, problem)) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->width_ = header.width;
    texture->height_ = header.height;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPngData(std::vector<std::uint8_t> png, const std::string& name, std::string* problem) {
    PictureHeader header;
    if (!usableHeader(png.data(), png.size(), header, problem)) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = name;
    texture->width_ = header.width;
    texture->height_ = header.height;
    // The bytes are kept because the path here is just the given name; moving them must wait until
    // the header has been read.
    texture->encoded_ = std::move(png);
    texture->autorelease();
    return texture;
}

}  // namespace engine
