// An emitter's embedded picture: base64 text of a gzip- (or zlib-) compressed PNG.
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    engine::ParticleDescription description;
    description.textureImageData.assign(reinterpret_cast<const char*>(data), size);
    description.textureFileName = "embedded-only.png";  // never a file: only the data is read
    engine::ParticleTexture::load(description, fuzz::scratchFolder(), "fuzz.plist");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
