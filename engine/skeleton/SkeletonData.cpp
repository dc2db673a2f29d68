/*
 * Loads a skeleton file with its atlas into one shared data object and answers name lookups on it.
 * A load first asks the remembered failures, then finds both files, reads the atlas, and lets the
 * JSON reader fill a fresh object through the add methods. Bones and slots live in vectors that
 * only grow, each beside a map from name to position, so an index handed out earlier stays valid.
 */
#include "engine/skeleton/SkeletonData.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace engine {
namespace {
constexpr const char* kTag = "Skeleton";

std::string findFile(const std::string& file, const char* what, std::string& error) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) error = std::string(what) + " file not found";
    return path;
}

// Pairs of files (by the names the caller gave) that were missing, refused or failed to read in
// this process: a page may ask for the same character ten times, and a file of megabytes is
// parsed once, not ten times, and logged once.
AssetFailures& failedPairs() {
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static AssetFailures* failed = new AssetFailures();
    return *failed;
}
}  // namespace

SkeletonData::SkeletonData(std::string jsonFile, Atlas* atlas) : jsonFile_(std::move(jsonFile)), atlas_(atlas) {}
SkeletonData::~SkeletonData() = default;

SkeletonData* SkeletonData::createFromFiles(const std::string& jsonFile, const std::string& atlasFile,
                                            float loadScale) {
    // The newline keeps the two names apart: "a" with "bc" and "ab" with "c" would otherwise share
    // a key. The scale is not part of it, so a pair that failed at one scale is refused at every
    // other.
    const std::string pair = jsonFile + '\n' + atlasFile;
    if (failedPairs().find(pair)) return nullptr;
    std::string error;
    SkeletonData* data = load(jsonFile, atlasFile, loadScale, error);
    if (!data && failedPairs().remember(pair, error))
        logWarning(kTag, "cannot load skeleton '%s': %s", jsonFile.c_str(), error.c_str());
    return data;
}

SkeletonData* SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile, float loadScale,
                                 std::string& error) {
    const std::string jsonPath = findFile(jsonFile, "skeleton", error);
    if (jsonPath.empty()) return nullptr;
    const std::string atlasPath = findFile(atlasFile, "atlas", error);
    Atlas* atlas = atlasPath.empty() ? nullptr : Atlas::createFromFile(atlasPath, error);
    if (!atlas) {
        // Wraps either failure, a file not found or an atlas not read, as in "atlas 'x.atlas':
        // atlas file not found".
        error = "atlas '" + atlasFile + "': " + error;
        return nullptr;
    }
    auto* data = new SkeletonData(jsonFile, atlas);
    if (!SkeletonJsonReader(*data, *atlas, loadScale).read(jsonPath, error)) {
        // The reader may have added some bones or slots before failing; releasing drops the
        // half-built object.
        data->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the data to keep it.
    data->autorelease();
    return data;
}

int SkeletonData::findBoneIndex(std::string_view name) const {
    auto it = boneIndex_.find(std::string(name));
    return it == boneIndex_.end() ? -1 : it->second;
}

int SkeletonData::findSlotIndex(std::string_view name) const {
    auto it = slotIndex_.find(std::string(name));
    return it == slotIndex_.end() ? -1 : it->second;
}

const Skin* SkeletonData::getDefaultSkin() const {
    for (const auto& skin : skins_)
        if (skin->getName() == "default") return skin.get();
    return skins_.empty() ? nullptr : skins_.front().get();
}

SkeletonAnimationClip* SkeletonData::findAnimation(std::string_view name) const {
    for (SkeletonAnimationClip* animation : animations_)
        if (animation->getName() == name) return animation;
    return nullptr;
}

void SkeletonData::addBone(BoneData bone) {
    // The index is the size before the push, so the first bone gets 0. The name is copied here,
    // before the move below empties it.
    boneIndex_.emplace(bone.name, int(bones_.size()));
    bones_.push_back(std::move(bone));
}

void SkeletonData::addSlot(SlotData slot) {
    // For a repeated name emplace keeps the first entry, so lookups go on finding the earlier
    // slot.
    slotIndex_.emplace(slot.name, int(slots_.size()));
    slots_.push_back(std::move(slot));
}

void SkeletonData::addAnimation(std::unique_ptr<SkeletonAnimationClip> animation) {
    // The plain pointer must be taken before the move, which leaves the unique_ptr null.
    animations_.push_back(animation.get());
    ownedAnimations_.push_back(std::move(animation));
}

}  // namespace engine
