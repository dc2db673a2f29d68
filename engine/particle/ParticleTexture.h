#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
struct ParticleDescription;

// Finds an emitter's picture: the embedded one (base64 of a gzip-compressed
// PNG) when present and sound, else the named file beside the description,
// else the named file through the search paths.
class ParticleTexture {
public:
    // Autoreleased, or null with a log line naming what was missing or broken.
    static Texture2D* load(const ParticleDescription& description, const std::string& baseDir,
                           const std::string& nameForLogs);
    // gzip or zlib data; false when corrupt, truncated or larger than `limit` bytes.
    [[nodiscard]] static bool inflate(const std::string& compressed, std::vector<std::uint8_t>& out,
                                      std::size_t limit = kMaxPictureBytes);

    // An embedded picture is a small sprite; anything bigger is a broken file.
    static constexpr std::size_t kMaxPictureBytes = 16u << 20;

private:
    static Texture2D* decodeEmbedded(const std::string& base64, const std::string& name,
                                     const std::string& nameForLogs);
    static Texture2D* loadFile(const std::string& file, const std::string& baseDir);
};

}  // namespace engine
