// A store file: whatever the file holds, a store that opened on it must take a write and give
// it back after reopening (or, when no file could be used, keep it in memory). The writes are
// to the book's own keys, which the seeds hold, so damage on an existing row is met, and to a
// key no file holds.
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

void writeProbe(engine::UserDefault* store, int probe) {
    store->setIntegerForKey("SpineIndex", probe);
    store->setFloatForKey("Scale_Ratio", 0.5f);
    store->setStringForKey("1000", "Spider.atlas");
    store->setBoolForKey("Ad_Gravity_Bottom", false);
    store->setIntegerForKey("FuzzProbe", -probe);
}

bool holdsProbe(engine::UserDefault* store, int probe) {
    return store->getIntegerForKey("SpineIndex") == probe && store->getFloatForKey("Scale_Ratio") == 0.5f &&
           store->getStringForKey("1000") == "Spider.atlas" && !store->getBoolForKey("Ad_Gravity_Bottom", true) &&
           store->getIntegerForKey("FuzzProbe") == -probe;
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
    writeProbe(store, probe);
    store->flush();
    if (!holdsProbe(store, probe)) fuzz::fail("a write not read back in memory");
    engine::UserDefault::close();
    if (onFile) {
        store = engine::UserDefault::open(file);
        if (!holdsProbe(store, probe)) fuzz::fail("a store that opened lost a write across reopening");
        engine::UserDefault::close();
    }
    removeStoreFiles(file);
    return 0;
}
