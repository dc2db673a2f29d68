// Pictures from outside: each input is taken both as an emitter's embedded picture (base64 text
// of a gzip- or zlib-compressed PNG) and as a picture file's bytes, decoded to RGBA as a loader
// thread decodes them.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/PictureSizeLimit.h"
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/render/detail/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    // Small pictures keep the decodes fast; the size check itself is the same at any limit.
    engine::PictureSizeLimit::lowerTo(512);
    engine::ParticleDescription description;
    description.textureImageData.assign(reinterpret_cast<const char*>(data), size);
    description.textureFileName = "embedded-only.png";  // never a file: only the data is read
    engine::ParticleTexture::load(description, fuzz::scratchFolder(), "fuzz.plist");
    engine::AutoreleasePool::instance().drain();

    if (size == 0) return 0;  // no bytes means "read the file"
    std::string error;
    const std::unique_ptr<engine::PixelImage> picture =
        engine::PictureFile::decodeRgba("fuzz.png", std::vector<std::uint8_t>(data, data + size), error);
    if (picture && (picture->w > 512 || picture->h > 512)) fuzz::fail("a picture beyond the limit was decoded");
    if (!picture && error.empty()) fuzz::fail("a failed decode gave no reason");
    if (picture) engine::PictureFile::visibleBounds(*picture);
    return 0;
}
