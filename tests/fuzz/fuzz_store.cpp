// A store file: whatever the file holds, a store that opened on it must take a write and give
// it back after reopening (or, when no file could be used, keep it in memory).
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/UserDefault.h"

namespace {

void removeStoreFiles(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fuzz::scratchFolder(), ignored)) {
        if (entry.path().filename().string().rfind("store.sqlite", 0) == 0) fs::remove(entry.path(), ignored);
    }
    (void)file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    static int round = 0;
    const int probe = ++round;
    const std::string file = fuzz::scratchFolder() + "/store.sqlite";
    removeStoreFiles(file);
    fuzz::writeScratch("store.sqlite", data, size);

    engine::UserDefault* store = engine::UserDefault::open(file);
    const bool onFile = !store->databaseFile().empty();
    store->setIntegerForKey("FuzzProbe", probe);
    store->setStringForKey("FuzzText", "kept");
    store->flush();
    if (store->getIntegerForKey("FuzzProbe") != probe) fuzz::fail("a write not read back in memory");
    engine::UserDefault::close();
    if (onFile) {
        store = engine::UserDefault::open(file);
        if (store->getIntegerForKey("FuzzProbe") != probe || store->getStringForKey("FuzzText") != "kept")
            fuzz::fail("a store that opened lost a write across reopening");
        engine::UserDefault::close();
    }
    removeStoreFiles(file);
    return 0;
}
