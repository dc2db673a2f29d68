#pragma once
#include <memory>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace engine {

class Atlas;
struct FieldOwner;
class RegionAttachment;
class SkeletonData;

// Reads a skeleton file into SkeletonData: bones, slots, skins (the 3.8
// array layout and the older object layout) and animations.
//
// simdjson's DOM parser: it parses the whole file at gigabytes per second,
// keeps object members in file order (so animations keep theirs), and lets
// the reader look sections up in any order, which the on-demand API does not
// allow without rewinding. A character file is tens of kilobytes; building
// the tree costs far less than making the runtime objects from it.
class SkeletonJsonReader {
public:
    SkeletonJsonReader(SkeletonData& data, const Atlas& atlas, float scale)
        : data_(data), atlas_(atlas), scale_(scale) {}
    // False, with the reason in `error`, when the file is not a skeleton we read.
    [[nodiscard]] bool read(const std::string& fullPath, std::string& error);

private:
    using element = simdjson::dom::element;
    using object = simdjson::dom::object;

    void readDocument(object root);
    static void checkLimits(object root);
    void readBones(element bones);
    void readSlots(element slots);
    void readSkins(element skins);
    void readSkin(std::string_view name, element slots);
    std::unique_ptr<RegionAttachment> readAttachment(std::string_view name, object attachment, const FieldOwner& owner);
    void resolveSetupAttachments();
    void readAnimations(element animations);

    SkeletonData& data_;
    const Atlas& atlas_;
    float scale_;
};

}  // namespace engine
