/*
 * Finds the picture for a particle description. Data embedded in the description goes first,
 * through base64, an optional inflate and the PNG decoder; if that gives no texture, the named
 * file is tried, beside the description and then by the general lookup. A null result means that
 * no source worked.
 */
#include "engine/particle/ParticleTexture.h"

#include <optional>
#include <zlib.h>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PictureHeader.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/particle/ParticleDescription.h"

namespace engine {
namespace {
constexpr const char* kTag = "Particle";
}  // namespace

bool ParticleTexture::inflate(const std::string& compressed, std::vector<std::uint8_t>& out, std::size_t limit) {
    out.clear();
    z_stream stream{};
    // 15 + 32: the largest window, and accept either a gzip or a zlib header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    std::uint8_t chunk[16384];
    // The limit is tested between chunks, so the output can pass it by at most one chunk of 16384
    // bytes before the loop ends and the result is refused.
    while (status == Z_OK && out.size() <= limit) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    // A truncated stream ends in Z_BUF_ERROR, a corrupt one in Z_DATA_ERROR.
    inflateEnd(&stream);
    // Success needs the stream's real end; on failure `out` may still hold partial data.
    return status == Z_STREAM_END && out.size() <= limit;
}

Texture2D* ParticleTexture::decodeEmbedded(const std::string& base64, const std::string& name,
                                           const std::string& nameForLogs) {
    const std::optional<std::string> decoded = Base64::decode(base64);
    if (!decoded) {
        logWarning(kTag, "%s: textureImageData is not base64", nameForLogs.c_str());
        return nullptr;
    }
    std::vector<std::uint8_t> png(decoded->begin(), decoded->end());
    PictureHeader header;
    // Some tools store the PNG uncompressed; take it as it is.
    if (!PictureHeader::read(png.data(), png.size(), header) && !inflate(*decoded, png)) {
        logWarning(kTag, "%s: textureImageData does not inflate", nameForLogs.c_str());
        return nullptr;
    }
    std::string problem;
    Texture2D* texture = Texture2D::createWithPngData(std::move(png), name, &problem);
    if (!texture) logWarning(kTag, "%s: textureImageData %s", nameForLogs.c_str(), problem.c_str());
    return texture;
}

Texture2D* ParticleTexture::loadFile(const std::string& file, const std::string& baseDir) {
    if (file.empty()) return nullptr;
    if (!baseDir.empty() && file.front() != '/') {
        const std::string beside = baseDir.back() == '/' ? baseDir + file : baseDir + "/" + file;
        if (FileUtils::getInstance()->isFileExist(beside)) return TextureCache::instance().addImage(beside);
    }
    return TextureCache::instance().addImage(file);  // logs when it is nowhere
}

Texture2D* ParticleTexture::load(const ParticleDescription& description, const std::string& baseDir,
                                 const std::string& nameForLogs) {
    const std::string& file = description.textureFileName;
    const bool embedded = !description.textureImageData.empty();
    if (embedded) {
        const std::string name = file.empty() ? nameForLogs + "#textureImageData" : file;
        if (Texture2D* texture = decodeEmbedded(description.textureImageData, name, nameForLogs)) return texture;
    }
    if (!file.empty()) return loadFile(file, baseDir);
    if (!embedded) logWarning(kTag, "%s: names no picture", nameForLogs.c_str());
    return nullptr;
}

}  // namespace engine
