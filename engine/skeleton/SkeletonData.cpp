#include "engine/skeleton/SkeletonData.h"

#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace engine {
namespace {
constexpr const char* kTag = "Skeleton";

std::string findFile(const std::string& file, const char* what, std::string& error) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) error = std::string(what) + " file not found";
    return path;
}

// Pairs of files (by full path) that were refused or failed to read in this process: a page
// may ask for the same character ten times, and a file of megabytes is parsed once, not ten
// times, and logged once. A missing file is not kept: looking for it costs nothing.
std::set<std::pair<std::string, std::string>>& failedFiles() {
    static std::set<std::pair<std::string, std::string>> failed;
    return failed;
}
}  // namespace

SkeletonData::SkeletonData(std::string jsonFile, Atlas* atlas) : jsonFile_(std::move(jsonFile)), atlas_(atlas) {}
SkeletonData::~SkeletonData() = default;

SkeletonData* SkeletonData::createFromFiles(const std::string& jsonFile, const std::string& atlasFile,
                                            float loadScale) {
    std::string error;
    const std::string jsonPath = findFile(jsonFile, "skeleton", error);
    if (jsonPath.empty()) {
        logWarning(kTag, "cannot load skeleton '%s': %s", jsonFile.c_str(), error.c_str());
        return nullptr;
    }
    const std::string atlasPath = findFile(atlasFile, "atlas", error);
    const auto files = std::make_pair(jsonPath, atlasPath);
    if (failedFiles().count(files)) return nullptr;
    Atlas* atlas = atlasPath.empty() ? nullptr : Atlas::createFromFile(atlasPath, error);
    if (!atlas) {
        logWarning(kTag, "cannot load skeleton '%s': atlas '%s': %s", jsonFile.c_str(), atlasFile.c_str(),
                   error.c_str());
        if (!atlasPath.empty()) failedFiles().insert(files);
        return nullptr;
    }
    auto* data = new SkeletonData(jsonFile, atlas);
    if (!SkeletonJsonReader(*data, *atlas, loadScale).read(jsonPath, error)) {
        logWarning(kTag, "cannot load skeleton '%s': %s", jsonFile.c_str(), error.c_str());
        failedFiles().insert(files);
        data->release();
        return nullptr;
    }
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
    boneIndex_.emplace(bone.name, int(bones_.size()));
    bones_.push_back(std::move(bone));
}

void SkeletonData::addSlot(SlotData slot) {
    slotIndex_.emplace(slot.name, int(slots_.size()));
    slots_.push_back(std::move(slot));
}

void SkeletonData::addAnimation(std::unique_ptr<SkeletonAnimationClip> animation) {
    animations_.push_back(animation.get());
    ownedAnimations_.push_back(std::move(animation));
}

}  // namespace engine
