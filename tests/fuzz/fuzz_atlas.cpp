// A texture atlas file. Its pages name "page.png", a small picture beside it, so the fuzzer
// gets past the page line into the regions.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    static const bool page = [] {
        std::error_code ignored;
        std::filesystem::copy_file(PB_SOURCE_DIR "/tests/engine/skeleton/data/hero.png",
                                   fuzz::scratchFolder() + "/page.png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return true;
    }();
    (void)page;
    const std::string path = fuzz::writeScratch("fuzz.atlas", data, size);
    std::string error;
    engine::Atlas* atlas = engine::Atlas::createFromFile(path, error);
    if (!atlas && error.empty()) fuzz::fail("an atlas refused without a reason");
    engine::AutoreleasePool::instance().drain();
    return 0;
}
