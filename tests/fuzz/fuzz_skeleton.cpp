// A skeleton JSON file, read against the small hand-made atlas of the skeleton tests.
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    const std::string path = fuzz::writeScratch("fuzz.json", data, size);
    engine::SkeletonData::createFromFiles(path, PB_SOURCE_DIR "/tests/engine/skeleton/data/hero.atlas", 1.0f);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
