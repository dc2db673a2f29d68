/*
 * Parses a skeleton JSON file into a tree and builds bones, slots, skins and animations from it
 * into the data object it was given. Sizes are checked over the whole tree first; then the
 * sections are read in dependency order, since each one looks up names that earlier ones added.
 * Helpers below the entry point report bad content by throwing SkeletonFormatError, which the
 * entry point turns into a false return and a reason.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/LogQuote.h"
#include "engine/skeleton/AnimationJsonReader.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/JsonFields.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonFormatError.h"
#include "engine/skeleton/SkeletonLimits.h"

namespace engine {
using namespace skeleton_json;

namespace {
// "it lists 1000004 bones, more than the 1000 read"
void refuseBeyond(std::size_t count, std::size_t limit, const char* what) {
    if (count <= limit) return;
    throw SkeletonFormatError("it lists " + std::to_string(count) + " " + what + ", more than the " +
                              std::to_string(limit) + " read");
}

// Counts array items or object members, since sections come in both shapes. Any other type counts
// as 0 and so passes the limits; its type is left to the code that reads the section.
std::size_t countOf(element list) {
    array items;
    if (list.get_array().get(items) == simdjson::SUCCESS) return items.size();
    object fields;
    return list.get_object().get(fields) == simdjson::SUCCESS ? fields.size() : 0;
}
}  // namespace

bool SkeletonJsonReader::read(const std::string& fullPath, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!SkeletonLimits::readFile(fullPath, SkeletonLimits::kFileBytes, bytes, error)) return false;
    // simdjson may read a little past the end of its input, so the bytes are copied into a buffer
    // with the padding it requires.
    const simdjson::padded_string json(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The parser owns the tree. Elements and the string views taken from them are valid only while
    // it lives, so names that must outlast this call are copied into strings.
    simdjson::dom::parser parser;
    element root;
    if (const auto code = parser.parse(json).get(root); code != simdjson::SUCCESS) {
        error = std::string("JSON error: ") + simdjson::error_message(code);
        return false;
    }
    // On a throw the data keeps whatever was added so far, so after false the caller has to
    // discard it. Only format errors are caught here.
    try {
        readDocument(asObject(root, {"the document"}));
    } catch (const SkeletonFormatError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The order matters: slots look up bones, skins look up slots and are built with their count, and
// setup attachments need both slots and skins. An absent section is skipped and leaves its part
// empty.
void SkeletonJsonReader::readDocument(object root) {
    checkLimits(root);
    if (auto bones = field(root, "bones")) readBones(*bones);
    if (auto slots = field(root, "slots")) readSlots(*slots);
    if (auto skins = field(root, "skins")) readSkins(*skins);
    resolveSetupAttachments();
    if (auto animations = field(root, "animations")) readAnimations(*animations);
}

// Counted before anything is built, so a refused file costs its parse only.
void SkeletonJsonReader::checkLimits(object root) {
    if (auto bones = field(root, "bones")) refuseBeyond(countOf(*bones), SkeletonLimits::kBones, "bones");
    if (auto slots = field(root, "slots")) refuseBeyond(countOf(*slots), SkeletonLimits::kSlots, "slots");
    if (auto skins = field(root, "skins")) refuseBeyond(countOf(*skins), SkeletonLimits::kSkins, "skins");
    const auto animations = field(root, "animations");
    if (!animations) return;
    refuseBeyond(countOf(*animations), SkeletonLimits::kAnimations, "animations");
    object list;
    if (animations->get_object().get(list) != simdjson::SUCCESS) return;
    // Sums the timelines of one animation over its bones and slots; the total starts again at 0
    // for the next. Two bones with 2 and 3 kinds and a slot with 1 give 6. Other sections are not
    // counted, and values that are not objects are passed over.
    for (auto [name, animation] : list) {
        std::size_t timelines = 0;
        object sections;
        if (animation.get_object().get(sections) != simdjson::SUCCESS) continue;
        for (auto [section, targets] : sections) {
            object byTarget;
            if ((section != "bones" && section != "slots") || targets.get_object().get(byTarget) != simdjson::SUCCESS)
                continue;
            for (auto [target, kinds] : byTarget) timelines += countOf(kinds);
        }
        refuseBeyond(timelines, SkeletonLimits::kTimelinesPerAnimation, "timelines in one animation");
    }
}

void SkeletonJsonReader::readBones(element bones) {
    const FieldOwner anyBone{"a bone"};
    for (element value : asArray(bones, {"bones"})) {
        const object bone = asObject(value, anyBone);
        const auto name = text(bone, "name", anyBone);
        if (!name) fail(anyBone, "no name");
        const FieldOwner owner{"bone", *name};
        // Slots, children and later lookups go by name, so a repeated bone name would be ambiguous
        // and refuses the file.
        if (data_.findBoneIndex(*name) >= 0) fail(owner, "listed twice");
        BoneData data;
        data.name = *name;
        if (const auto parent = text(bone, "parent", owner)) {
            // Only bones already added are found, so a parent's index is always lower than its
            // child's, and neither a cycle nor a bone that is its own parent can get through.
            data.parent = data_.findBoneIndex(*parent);
            if (data.parent < 0) fail(owner, "parent " + logQuote(*parent) + " is not listed before it");
        }
        // Lengths and positions take the load scale, angles and scale factors do not: at scale 0.5
        // an x of 10 becomes 5, while a rotation of 90 stays 90.
        data.x = number(bone, "x", 0, owner) * scale_;
        data.y = number(bone, "y", 0, owner) * scale_;
        data.rotation = number(bone, "rotation", 0, owner);
        data.scaleX = number(bone, "scaleX", 1, owner);
        data.scaleY = number(bone, "scaleY", 1, owner);
        data.length = number(bone, "length", 0, owner) * scale_;
        data_.addBone(std::move(data));
    }
}

void SkeletonJsonReader::readSlots(element slots) {
    const FieldOwner anySlot{"a slot"};
    for (element value : asArray(slots, {"slots"})) {
        const object slot = asObject(value, anySlot);
        const auto name = text(slot, "name", anySlot);
        if (!name) fail(anySlot, "no name");
        const FieldOwner owner{"slot", *name};
        SlotData data;
        data.name = *name;
        const auto bone = text(slot, "bone", owner);
        // A slot that names no bone and one that names an unknown bone both end as -1 and are
        // refused, so every stored slot has a valid bone index.
        data.bone = bone ? data_.findBoneIndex(*bone) : -1;
        if (data.bone < 0) fail(owner, "unknown bone " + logQuote(bone.value_or("")));
        data.color = color(slot, "color", owner);
        // Only the name can be kept now, as the skins holding the attachments are read later;
        // resolveSetupAttachments turns it into a pointer.
        data.attachmentName = text(slot, "attachment", owner).value_or("");
        // Any other blend value, or none, leaves the default of SlotData without an error.
        if (text(slot, "blend", owner).value_or("") == "additive") data.blend = BlendMode::Additive;
        data_.addSlot(std::move(data));
    }
}

void SkeletonJsonReader::readSkins(element skins) {
    array list;
    if (skins.get_array().get(list) == simdjson::SUCCESS) {
        // 3.8: [ { "name": ..., "attachments": { slot: { name: {...} } } } ]
        const FieldOwner anySkin{"a skin"};
        for (element value : list) {
            const object skin = asObject(value, anySkin);
            // A skin without a name counts as "default"; one without an "attachments" field is not
            // added at all.
            const std::string_view name = text(skin, "name", anySkin).value_or("default");
            if (auto attachments = field(skin, "attachments")) readSkin(name, *attachments);
        }
        return;
    }
    // Older: { skinName: { slot: { name: {...} } } }
    for (auto [name, slots] : asObject(skins, {"skins"})) readSkin(name, slots);
}

void SkeletonJsonReader::readSkin(std::string_view name, element slots) {
    const FieldOwner owner{"skin", name};
    // Built with the slot count and filled by slot index, so no slot may be added once skins are
    // being read.
    auto skin = std::make_unique<Skin>(std::string(name), data_.getSlots().size());
    for (auto [slotName, attachments] : asObject(slots, owner)) {
        const int slot = data_.findSlotIndex(slotName);
        if (slot < 0) fail(owner, "unknown slot " + logQuote(slotName));
        // Each owner points to the one enclosing it on the stack, so it must not be kept beyond
        // this loop.
        const FieldOwner slotOwner{"slot", slotName, &owner};
        for (auto [attachmentName, attachment] : asObject(attachments, slotOwner)) {
            const FieldOwner attachmentOwner{"attachment", attachmentName, &slotOwner};
            auto region = readAttachment(attachmentName, asObject(attachment, attachmentOwner), attachmentOwner);
            // Null means a type that is not drawn; the attachment is left out and the rest of the
            // skin is still read.
            if (region) skin->add(std::size_t(slot), std::move(region));
        }
    }
    data_.addSkin(std::move(skin));
}

std::unique_ptr<RegionAttachment> SkeletonJsonReader::readAttachment(std::string_view name, object attachment,
                                                                     const FieldOwner& owner) {
    const auto type = text(attachment, "type", owner);
    // A missing type means a region.
    if (type && *type != "region") return nullptr;  // meshes and the like are not drawn
    // The path lets an attachment use an atlas region under a different name; without it the
    // attachment's own name is looked up.
    const std::string_view path = text(attachment, "path", owner).value_or(name);
    const AtlasRegion* region = atlas_.findRegion(path);
    if (!region) fail(owner, "region " + logQuote(path) + " is missing from the atlas");
    RegionAttachment::Placement p;
    p.x = number(attachment, "x", 0, owner) * scale_;
    p.y = number(attachment, "y", 0, owner) * scale_;
    p.rotation = number(attachment, "rotation", 0, owner);
    p.scaleX = number(attachment, "scaleX", 1, owner);
    p.scaleY = number(attachment, "scaleY", 1, owner);
    // The fallback is the region's original size in the atlas, and it is scaled like a size from
    // the file: 64 at scale 0.5 gives 32.
    p.width = number(attachment, "width", region->originalWidth, owner) * scale_;
    p.height = number(attachment, "height", region->originalHeight, owner) * scale_;
    return std::make_unique<RegionAttachment>(std::string(name), *region, p);
}

// Looks up each slot's setup attachment in the default skin alone, using the slot's index and the
// stored name. Slots without a name, and all slots when there is no skin, keep the attachment they
// were created with.
void SkeletonJsonReader::resolveSetupAttachments() {
    const Skin* skin = data_.getDefaultSkin();
    if (!skin) return;
    for (std::size_t i = 0; i < data_.getSlots().size(); ++i) {
        SlotData& slot = data_.getSlot(i);
        if (!slot.attachmentName.empty()) slot.attachment = skin->find(i, slot.attachmentName);
    }
}

void SkeletonJsonReader::readAnimations(element animations) {
    // Gets the same scale as the bones and runs last, when the data already holds every bone, slot
    // and skin.
    const AnimationJsonReader reader(data_, scale_);
    for (auto [name, animation] : asObject(animations, {"animations"}))
        data_.addAnimation(reader.read(name, asObject(animation, {"animation", name})));
}

}  // namespace engine
