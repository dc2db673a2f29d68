#pragma once
// The skeleton data cache: a skeleton read from its JSON and atlas files once in a process is
// built again from memory. It is keyed by the atlas file name exactly as the caller writes it
// ("snake.atlas"); the JSON name and the load scale play no part in the key.
//
// Its bookkeeping lives in the store, each change written in one commit: "SpineDataFlag_<atlas>" (cached in
// this process), "SpineDataIndexNumber_<atlas>" (its slot of mydata), "SpineIndex" (next free
// slot), "SpineResetData" (next number of the list of cached atlas names, stored under "1000",
// "1001", ...). The flags describe this process only: the launch clears them.
//
// The cache owns every skeleton data it holds (and the atlas read with it) until the process
// ends. Slot 0 is never used, so slots 1 to 199 serve a process; later atlases are loaded
// uncached. A skeleton whose files cannot be read is not cached and gives an empty node.
#include <string>

namespace engine {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

inline constexpr int kSkeletonDataSlots = 200;
// The cache's slots, by the numbers the store keeps; null where nothing was cached.
extern engine::SkeletonData* mydata[kSkeletonDataSlots];

namespace engine {

class SkeletonDataCache {
public:
    // A new skeleton node (autoreleased) on the skeleton read from `jsonFile` with `atlasFile`
    // at `loadScale`; an empty skeleton node when either file cannot be read.
    static SkeletonAnimation* createSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                             float loadScale);
    // The data such a node is built on, or null when the files cannot be read.
    static SkeletonData* dataFor(const std::string& jsonFile, const std::string& atlasFile, float loadScale);

    // The launch: clears every flag the previous process set (walking "1000" up to the stored
    // "SpineResetData"), then restarts the slots at 1 and the numbering at 1000.
    static void forgetPreviousProcess();

private:
    static SkeletonData* cachedData(const std::string& atlasFile);
    static void cache(SkeletonData* data, const std::string& atlasFile);
    static bool hasFreeSlot();
};

}  // namespace engine
