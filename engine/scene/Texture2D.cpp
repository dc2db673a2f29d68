/*
 * Makes textures that know their size from the first 24 bytes of a PNG, with no pixel decoded.
 * Both factories go through readPngSize, return null when it refuses the header and otherwise hand
 * back an autoreleased object. The renderer's handle is stored with its own release function,
 * which runs when the handle is replaced or the texture dies.
 */
#include "engine/scene/Texture2D.h"

#include <cstring>
#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {
// A stream may hand out fewer bytes than asked before its end.
bool readFully(AssetStream& in, std::uint8_t* into, std::size_t count) {
    std::string error;
    while (count > 0) {
        const std::ptrdiff_t got = in.read(into, count, error);
        // Zero or less means no more bytes are coming, so a file shorter than the header fails
        // here instead of looping forever.
        if (got <= 0) return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}
}  // namespace

Texture2D::~Texture2D() {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    // The cache knows this texture by pointer, which would dangle if the entry outlived it; a
    // texture that was never cached simply matches nothing.
    TextureCache::instance().forget(this);
}

void Texture2D::setRendererHandle(void* handle, std::function<void(void*)> release) {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    handle_ = handle;
    releaseHandle_ = std::move(release);
}

bool Texture2D::readPngSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The width is at bytes 16 to 19 and the height at 20 to 23, hence the minimum of 24. The size
    // test comes first so that memcmp stays inside the buffer.
    if (size < 24 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string error;
    const std::unique_ptr<AssetStream> in = FileUtils::getInstance()->openFile(fullPath, error);
    std::uint8_t header[24] = {};
    if (!in || !readFully(*in, header, sizeof header)) return nullptr;
    int w = 0, h = 0;
    if (!readPngSize(header, sizeof header, w, h)) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->width_ = w;
    texture->height_ = h;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPngData(std::vector<std::uint8_t> png, const std::string& name) {
    int w = 0, h = 0;
    if (!readPngSize(png.data(), png.size(), w, h)) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = name;
    texture->width_ = w;
    texture->height_ = h;
    texture->encoded_ = std::move(png);
    texture->autorelease();
    return texture;
}

}  // namespace engine
