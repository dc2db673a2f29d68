#include "engine/skeleton/AnimationJsonReader.h"

#include <algorithm>

#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
using namespace skeleton_json;

namespace {

// Time of the last key of a key list; keys must come in time order.
float lastKeyTime(element keys, const std::string& what) {
    float last = 0;
    for (element value : asArray(keys, what)) {
        const float time = number(asObject(value, what), "time", 0, what);
        if (time < last) fail(what, "keys out of time order");
        last = time;
    }
    return last;
}

bool isStepped(object key) {
    std::string_view curve;  // a bezier array plays as linear
    return key.at_key("curve").get_string().get(curve) == simdjson::SUCCESS && curve == "stepped";
}

}  // namespace

std::unique_ptr<SkeletonAnimationClip> AnimationJsonReader::read(std::string_view name, object animation) const {
    const std::string what = named("animation", name);
    std::vector<Timeline> timelines;
    float end = 0;
    for (auto [section, value] : animation) {
        if (section == "bones") {
            readBoneTimelines(value, what, timelines, end);
        } else if (section == "slots") {
            readSlotTimelines(value, what, timelines, end);
        } else if (value.is_array()) {  // events, draw order: not played, still timed
            end = std::max(end, lastKeyTime(value, what + " " + std::string(section)));
        }
    }
    return std::make_unique<SkeletonAnimationClip>(std::string(name), std::move(timelines), end);
}

void AnimationJsonReader::readBoneTimelines(element bones, const std::string& what, std::vector<Timeline>& out,
                                            float& end) const {
    for (auto [boneName, kinds] : asObject(bones, what)) {
        const std::string boneWhat = what + " " + named("bone", boneName);
        const int bone = data_.findBoneIndex(boneName);
        if (bone < 0) fail(what, "unknown bone '" + std::string(boneName) + "'");
        for (auto [kind, keys] : asObject(kinds, boneWhat)) {
            const std::string keysWhat = boneWhat + " " + std::string(kind);
            end = std::max(end, lastKeyTime(keys, keysWhat));
            if (kind == "rotate") out.push_back(readCurveTimeline(Timeline::Property::BoneRotate, bone, keys, keysWhat));
            if (kind == "translate")
                out.push_back(readCurveTimeline(Timeline::Property::BoneTranslate, bone, keys, keysWhat));
            if (kind == "scale") out.push_back(readCurveTimeline(Timeline::Property::BoneScale, bone, keys, keysWhat));
        }
    }
}

void AnimationJsonReader::readSlotTimelines(element slots, const std::string& what, std::vector<Timeline>& out,
                                            float& end) const {
    for (auto [slotName, kinds] : asObject(slots, what)) {
        const std::string slotWhat = what + " " + named("slot", slotName);
        const int slot = data_.findSlotIndex(slotName);
        if (slot < 0) fail(what, "unknown slot '" + std::string(slotName) + "'");
        for (auto [kind, keys] : asObject(kinds, slotWhat)) {
            const std::string keysWhat = slotWhat + " " + std::string(kind);
            end = std::max(end, lastKeyTime(keys, keysWhat));
            if (kind == "attachment") out.push_back(readAttachmentTimeline(slot, keys, keysWhat));
            if (kind == "color") out.push_back(readCurveTimeline(Timeline::Property::SlotColor, slot, keys, keysWhat));
        }
    }
}

Timeline AnimationJsonReader::readCurveTimeline(Timeline::Property property, int target, element keys,
                                                const std::string& what) const {
    Timeline timeline(property, target);
    for (element value : asArray(keys, what)) {
        const object key = asObject(value, what);
        float values[4];
        readKeyValues(property, key, what, values);
        timeline.addKey(number(key, "time", 0, what), values, isStepped(key));
    }
    return timeline;
}

void AnimationJsonReader::readKeyValues(Timeline::Property property, object key, const std::string& what,
                                        float* values) const {
    switch (property) {
        case Timeline::Property::BoneRotate:
            values[0] = number(key, "angle", number(key, "value", 0, what), what);
            break;
        case Timeline::Property::BoneTranslate:
            values[0] = number(key, "x", 0, what) * scale_;
            values[1] = number(key, "y", 0, what) * scale_;
            break;
        case Timeline::Property::BoneScale:
            values[0] = number(key, "x", 1, what);
            values[1] = number(key, "y", 1, what);
            break;
        case Timeline::Property::SlotColor: {
            const Color4F c = color(key, "color", what);
            values[0] = c.r, values[1] = c.g, values[2] = c.b, values[3] = c.a;
            break;
        }
        case Timeline::Property::SlotAttachment: break;
    }
}

Timeline AnimationJsonReader::readAttachmentTimeline(int slot, element keys, const std::string& what) const {
    Timeline timeline(Timeline::Property::SlotAttachment, slot);
    const Skin* skin = data_.getDefaultSkin();
    for (element value : asArray(keys, what)) {
        const object key = asObject(value, what);
        const auto name = text(key, "name", what);
        const RegionAttachment* attachment = name && skin ? skin->find(std::size_t(slot), *name) : nullptr;
        timeline.addAttachmentKey(number(key, "time", 0, what), attachment);
    }
    return timeline;
}

}  // namespace engine
