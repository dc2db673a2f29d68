#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

// Everything one skeleton file and its atlas describe, shared by every node
// showing that character. Loading never caches what it read (the book keeps its own cache),
// only what it could not.
class SkeletonData : public Ref {
public:
    // Both names are looked up in the asset folders. `loadScale` multiplies
    // positions and attachment sizes. Null, and one warning (tag "Skeleton")
    // naming the file and the reason, when a file is missing, malformed or beyond
    // SkeletonLimits. A pair of files that was missing, refused or failed to read is
    // not read again in this process until the assets change (AssetFailures): later
    // calls give null at once, without a line.
    static SkeletonData* createFromFiles(const std::string& jsonFile, const std::string& atlasFile, float loadScale);
    ~SkeletonData() override;

    const std::string& getJsonFile() const { return jsonFile_; }
    Atlas* getAtlas() const { return atlas_.get(); }
    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    // -1 when there is no bone or slot of that exact name.
    int findBoneIndex(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    // The skin named "default", else the first; null when the file has none.
    const Skin* getDefaultSkin() const;
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
    // In the order the file lists them.
    const std::vector<SkeletonAnimationClip*>& getAnimations() const { return animations_; }
    // Exact, case-sensitive name; null when absent.
    SkeletonAnimationClip* findAnimation(std::string_view name) const;

    // Building, for the readers.
    void addBone(BoneData bone);
    void addSlot(SlotData slot);
    SlotData& getSlot(std::size_t index) { return slots_[index]; }
    void addSkin(std::unique_ptr<Skin> skin) { skins_.push_back(std::move(skin)); }
    void addAnimation(std::unique_ptr<SkeletonAnimationClip> animation);

private:
    // Null, with why in `error`, when a file is missing or cannot be used.
    static SkeletonData* load(const std::string& jsonFile, const std::string& atlasFile, float loadScale,
                              std::string& error);
    SkeletonData(std::string jsonFile, Atlas* atlas);

    std::string jsonFile_;
    RefPtr<Atlas> atlas_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::unordered_map<std::string, int> boneIndex_;
    std::unordered_map<std::string, int> slotIndex_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<std::unique_ptr<SkeletonAnimationClip>> ownedAnimations_;
    std::vector<SkeletonAnimationClip*> animations_;
};

}  // namespace engine
