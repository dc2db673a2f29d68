/*
 * Turns one animation's JSON into a clip: a list of timelines plus an end time. read hands the
 * bone and slot sections to their readers, which append to the shared timeline list and raise the
 * shared end as they go. Names are resolved to indices and attachments through data_, so its
 * bones, slots and default skin must be filled in before read is called. Malformed input leaves
 * through fail as an exception, with a chain of FieldOwner links naming the place.
 */
#include "engine/skeleton/AnimationJsonReader.h"

#include <algorithm>
#include <string>

#include "engine/base/LogQuote.h"
#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
using namespace skeleton_json;

namespace {

// Time of the last key of a key list; keys must come in time order.
float lastKeyTime(element keys, const FieldOwner& owner) {
    // Starting at 0 also rejects a negative first time. Equal times pass: 0, 0.5, 0.5 gives 0.5,
    // while 0.5, 0.2 fails. A key without a time counts as 0, so it passes only while the keys
    // before it are at 0 too.
    float last = 0;
    for (element value : asArray(keys, owner)) {
        const float time = number(asObject(value, owner), "time", 0, owner);
        if (time < last) fail(owner, "keys out of time order");
        last = time;
    }
    return last;
}

bool isStepped(object key) {
    std::string_view curve;  // a bezier array plays as linear
    // A missing curve yields an error code here just as a non-string one does, so neither throws
    // and both give false.
    return key.at_key("curve").get_string().get(curve) == simdjson::SUCCESS && curve == "stepped";
}

std::optional<Timeline::Property> boneProperty(std::string_view kind) {
    if (kind == "rotate") return Timeline::Property::BoneRotate;
    if (kind == "translate") return Timeline::Property::BoneTranslate;
    if (kind == "scale") return Timeline::Property::BoneScale;
    return std::nullopt;  // shear and the like
}

}  // namespace

std::unique_ptr<SkeletonAnimationClip> AnimationJsonReader::read(std::string_view name, object animation) const {
    const FieldOwner owner{"animation", name};
    std::vector<Timeline> timelines;
    // Raised by reference in the readers below; an animation without keys ends at 0.
    float end = 0;
    for (auto [section, value] : animation) {
        if (section == "bones") {
            readBoneTimelines(value, owner, timelines, end);
        } else if (section == "slots") {
            readSlotTimelines(value, owner, timelines, end);
        } else if (value.is_array()) {  // events, draw order: not played, still timed
            end = std::max(end, lastKeyTime(value, {section, {}, &owner}));
        }
    }
    return std::make_unique<SkeletonAnimationClip>(std::string(name), std::move(timelines), end);
}

void AnimationJsonReader::readBoneTimelines(element bones, const FieldOwner& owner, std::vector<Timeline>& out,
                                            float& end) const {
    for (auto [boneName, kinds] : asObject(bones, owner)) {
        const int bone = data_.findBoneIndex(boneName);
        if (bone < 0) fail(owner, "unknown bone " + logQuote(boneName));
        // Child owners keep a pointer to this one, so it has to stay in scope while the keys below
        // are read.
        const FieldOwner boneOwner{"bone", boneName, &owner};
        for (auto [kind, keys] : asObject(kinds, boneOwner)) {
            const FieldOwner keysOwner{kind, {}, &boneOwner};
            // Done before the kind is looked at, so that a kind without a property still lengthens
            // the clip. This is also where the key order is checked; readCurveTimeline relies on
            // it and does not check again.
            end = std::max(end, lastKeyTime(keys, keysOwner));
            if (const auto property = boneProperty(kind))
                out.push_back(readCurveTimeline(*property, bone, keys, keysOwner));
        }
    }
}

void AnimationJsonReader::readSlotTimelines(element slots, const FieldOwner& owner, std::vector<Timeline>& out,
                                            float& end) const {
    for (auto [slotName, kinds] : asObject(slots, owner)) {
        const int slot = data_.findSlotIndex(slotName);
        if (slot < 0) fail(owner, "unknown slot " + logQuote(slotName));
        const FieldOwner slotOwner{"slot", slotName, &owner};
        for (auto [kind, keys] : asObject(kinds, slotOwner)) {
            const FieldOwner keysOwner{kind, {}, &slotOwner};
            // As for bones, the time order is checked and the end raised before the kind is
            // tested.
            end = std::max(end, lastKeyTime(keys, keysOwner));
            if (kind == "attachment") out.push_back(readAttachmentTimeline(slot, keys, keysOwner));
            if (kind == "color") out.push_back(readCurveTimeline(Timeline::Property::SlotColor, slot, keys, keysOwner));
        }
    }
}

Timeline AnimationJsonReader::readCurveTimeline(Timeline::Property property, int target, element keys,
                                                const FieldOwner& owner) const {
    Timeline timeline(property, target);
    const array list = asArray(keys, owner);
    timeline.reserveKeys(list.size());
    for (element value : list) {
        const object key = asObject(value, owner);
        float values[4];
        readKeyValues(property, key, owner, values);
        timeline.addKey(number(key, "time", 0, owner), values, isStepped(key));
    }
    return timeline;
}

// Fills as many values as the property has (one for rotation, two for translation or scale, four
// for colour) and leaves the rest of the caller's array untouched. Attachment keys carry no
// numbers and go through readAttachmentTimeline instead.
void AnimationJsonReader::readKeyValues(Timeline::Property property, object key, const FieldOwner& owner,
                                        float* values) const {
    switch (property) {
        case Timeline::Property::BoneRotate:
            // "angle" wins over "value", and with neither the rotation is 0. The inner call runs
            // first, so a "value" that is not a number fails even beside a good "angle".
            values[0] = number(key, "angle", number(key, "value", 0, owner), owner);
            break;
        case Timeline::Property::BoneTranslate:
            // Only translations are lengths and take the load scale: at scale 0.5 an x of 10
            // becomes 5. Angles and scale factors stay as the file gives them.
            values[0] = number(key, "x", 0, owner) * scale_;
            values[1] = number(key, "y", 0, owner) * scale_;
            break;
        case Timeline::Property::BoneScale:
            // A missing axis means unscaled, so the fallback is 1; 0 would flatten the bone.
            values[0] = number(key, "x", 1, owner);
            values[1] = number(key, "y", 1, owner);
            break;
        case Timeline::Property::SlotColor: {
            const Color4F c = color(key, "color", owner);
            values[0] = c.r, values[1] = c.g, values[2] = c.b, values[3] = c.a;
            break;
        }
        case Timeline::Property::SlotAttachment: break;
    }
}

Timeline AnimationJsonReader::readAttachmentTimeline(int slot, element keys, const FieldOwner& owner) const {
    Timeline timeline(Timeline::Property::SlotAttachment, slot);
    const Skin* skin = data_.getDefaultSkin();
    const array list = asArray(keys, owner);
    timeline.reserveKeys(list.size());
    for (element value : list) {
        const object key = asObject(value, owner);
        const auto name = text(key, "name", owner);
        // No name, a null name or a skeleton without a default skin gives a null attachment. The
        // key is still added, so the timeline keeps the moment of that change.
        const RegionAttachment* attachment = name && skin ? skin->find(std::size_t(slot), *name) : nullptr;
        timeline.addAttachmentKey(number(key, "time", 0, owner), attachment);
    }
    return timeline;
}

}  // namespace engine
