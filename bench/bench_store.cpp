// Key-value store costs: a cached read (every frame), one set+flush, and the bookkeeping writes
// a page makes while it loads ten new skeletons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>
#include <string>

#include "engine/store/UserDefault.h"

namespace {

// Gives each benchmark call an empty store in a new temporary folder, so no run sees the keys of
// another.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~StoreFolder() {
        // The store is closed before its folder goes, so the database file is not deleted while
        // open. The pointer from open() must not be used after this.
        engine::UserDefault::close();
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    engine::UserDefault* open() { return engine::UserDefault::open(path_ + "/store.sqlite"); }

private:
    std::string path_;
};

void BM_CachedRead(benchmark::State& state) {
    StoreFolder folder;
    engine::UserDefault* store = folder.open();
    store->setBoolForKey("SpineDataFlag_snake.atlas", true);
    // The write is flushed before the loop, so only reads are timed.
    store->flush();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getBoolForKey("SpineDataFlag_snake.atlas"));
    }
}
BENCHMARK(BM_CachedRead);

void BM_SetAndFlush(benchmark::State& state) {
    StoreFolder folder;
    engine::UserDefault* store = folder.open();
    int value = 0;
    for (auto _ : state) {
        // The value changes on every pass, so no set repeats what is already stored.
        store->setIntegerForKey("SpineIndex", ++value);
        store->flush();
    }
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMicrosecond);

// Ten skeletons, six set+flush pairs each, as the skeleton data cache writes them.
void BM_PageOfSkeletonBookkeeping(benchmark::State& state) {
    StoreFolder folder;
    engine::UserDefault* store = folder.open();
    // Numbers the passes so that atlas names are new each time; every pass adds 20 keys, two per
    // skeleton, and the store grows as the benchmark runs.
    int page = 0;
    for (auto _ : state) {
        for (int n = 0; n < 10; ++n) {
            // For page 3 and n 7 the name is "page3_7", listed below under key "1007", with
            // SpineResetData moving on to 1008.
            const std::string atlas = "page" + std::to_string(page) + "_" + std::to_string(n);
            store->setBoolForKey(("SpineDataFlag_" + atlas).c_str(), true);
            store->flush();
            store->setIntegerForKey(("SpineDataIndexNumber_" + atlas).c_str(), n);
            store->flush();
            store->setIntegerForKey("SpineIndex", n + 1);
            store->flush();
            store->setStringForKey(std::to_string(1000 + n).c_str(), atlas);
            store->flush();
            store->setIntegerForKey("SpineResetData", 1001 + n);
            store->flush();
            // The flag raised at the start drops only after the other entries are flushed. One
            // pass makes 60 flushes.
            store->setBoolForKey(("SpineDataFlag_" + atlas).c_str(), false);
            store->flush();
        }
        ++page;
    }
}
BENCHMARK(BM_PageOfSkeletonBookkeeping)->Unit(benchmark::kMillisecond);

}  // namespace
