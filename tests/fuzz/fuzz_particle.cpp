// A particle description: the property list, the emitter's fields and its picture.
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/plist/PropertyList.h"

// The text is built with its size, so a zero byte inside the input does not cut it short.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const engine::Value root = engine::PropertyList::readString(xml, "fuzz.plist");
    // fromMap takes the root's map, so input whose root has another type skips the description and
    // the picture and goes straight to the drain.
    if (root.getType() == engine::Value::Type::Map) {
        const engine::ParticleDescription description = engine::ParticleDescription::fromMap(root.asMap());
        engine::ParticleTexture::load(description, fuzz::scratchFolder(), "fuzz.plist");
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
