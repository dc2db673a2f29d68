#include "engine/skeleton/SkeletonDataCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/store/UserDefault.h"

engine::SkeletonData* mydata[kSkeletonDataSlots] = {};

namespace engine {
namespace {
constexpr const char* kSpineIndex = "SpineIndex";
constexpr const char* kSpineResetData = "SpineResetData";
constexpr int kFirstSlot = 1;
constexpr int kFirstListNumber = 1000;

std::string flagKey(const std::string& atlas) { return "SpineDataFlag_" + atlas; }
std::string slotKey(const std::string& atlas) { return "SpineDataIndexNumber_" + atlas; }

bool isSlot(int slot) { return slot >= kFirstSlot && slot < kSkeletonDataSlots; }

// Every data the cache ever held: a slot taken over after a relaunch in the same process
// must not free what live nodes still show.
std::vector<RefPtr<SkeletonData>>& owned() {
    static std::vector<RefPtr<SkeletonData>> all;
    return all;
}

// Limits the cache-full warning to one per launch.
bool fullLogged = false;

UserDefault& store() { return *UserDefault::getInstance(); }

void setBool(const std::string& key, bool value) { store().setBoolForKey(key.c_str(), value); }
void setInt(const std::string& key, int value) { store().setIntegerForKey(key.c_str(), value); }
void setString(const std::string& key, const std::string& value) { store().setStringForKey(key.c_str(), value); }
}  // namespace

SkeletonAnimation* SkeletonDataCache::createSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                                     float loadScale) {
    // Null data gives the empty node; an uncached data lives as long as its node.
    return SkeletonAnimation::createWithData(dataFor(jsonFile, atlasFile, loadScale));
}

SkeletonData* SkeletonDataCache::dataFor(const std::string& jsonFile, const std::string& atlasFile, float loadScale) {
    if (SkeletonData* cached = cachedData(atlasFile)) return cached;
    // The loaded data is autoreleased; it outlasts that only if the cache or a node retains it.
    SkeletonData* data = SkeletonData::createFromFiles(jsonFile, atlasFile, loadScale);
    if (!data) return nullptr;
    if (hasFreeSlot()) {
        cache(data, atlasFile);
    } else if (!fullLogged) {
        fullLogged = true;
        logWarning(kDefaultLogTag, "skeleton cache full: %s and later atlases are loaded uncached", atlasFile.c_str());
    }
    return data;
}

// A flag whose slot is gone (a process that died between its writes) counts as a miss.
SkeletonData* SkeletonDataCache::cachedData(const std::string& atlasFile) {
    if (!store().getBoolForKey(flagKey(atlasFile).c_str())) return nullptr;
    const int slot = store().getIntegerForKey(slotKey(atlasFile).c_str());
    // The range test comes first because the slot number is read from the store and indexes mydata
    // directly.
    if (!isSlot(slot) || !mydata[slot]) return nullptr;
    log("%s Created From Cache Animations ", atlasFile.c_str());
    return mydata[slot];
}

// The counter names the next slot to fill: after slot 199 is taken it reads 200, which is out of
// range, and the cache counts as full.
bool SkeletonDataCache::hasFreeSlot() { return isSlot(store().getIntegerForKey(kSpineIndex)); }

void SkeletonDataCache::cache(SkeletonData* data, const std::string& atlasFile) {
    owned().emplace_back(data);
    setBool(flagKey(atlasFile), true);
    const int slot = store().getIntegerForKey(kSpineIndex);
    mydata[slot] = data;
    setInt(slotKey(atlasFile), slot);
    setInt(kSpineIndex, slot + 1);
    const int number = store().getIntegerForKey(kSpineResetData);
    setString(std::to_string(number), atlasFile);
    setInt(kSpineResetData, number + 1);
    // One commit: a kill part-way leaves the bookkeeping as it was before this atlas.
    store().flush();
}

void SkeletonDataCache::forgetPreviousProcess() {
    const int last = store().getIntegerForKey(kSpineResetData);
    for (int number = kFirstListNumber; number <= last; ++number)
        setBool(flagKey(store().getStringForKey(std::to_string(number).c_str())), false);
    setInt(kSpineIndex, kFirstSlot);
    setInt(kSpineResetData, kFirstListNumber);
    // One commit for the whole launch's bookkeeping: a commit per key grew the store's log by
    // a page each, hundreds of kilobytes on a disk that may be nearly full.
    store().flush();
    fullLogged = false;
}

}  // namespace engine
