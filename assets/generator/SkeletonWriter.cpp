/*
 * Turns one character line of the manifest into a Spine skeleton: a JSON file, an atlas text and a
 * PNG page. All three come from the same CharacterRig, and the region names tie the attachments in
 * the JSON to the entries in the atlas. The page layout is computed once and handed to both the
 * atlas text and the painter, so the coordinates agree with the pixels. Bones and parts share one
 * coordinate space in the rig and become relative to a bone as they are written.
 */
#include "SkeletonWriter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "CharacterDesigns.h"
#include "MotionLibrary.h"
#include "OutputFile.h"
#include "PixelSize.h"
#include "engine/base/JsonWriter.h"

namespace {

// Bones are kept in skeleton space; the file wants them relative to their parents.
CharacterRig::Bone worldOf(const CharacterRig& rig, const std::string& name) {
    const auto* bone = rig.bone(name);
    // An unknown name yields a default-built bone instead of stopping the run.
    return bone ? *bone : CharacterRig::Bone{};
}

void writeBones(engine::JsonWriter& json, const CharacterRig& rig) {
    json.key("bones").beginArray();
    for (const auto& bone : rig.bones) {
        json.beginObject().key("name").value(bone.name);
        // A bone without a parent gets just its name. The others get their offset from the parent:
        // a child at y 100 under a parent at y 40 is written as 60.
        if (!bone.parent.empty()) {
            const auto parent = worldOf(rig, bone.parent);
            json.key("parent").value(bone.parent);
            json.key("x").value(bone.x - parent.x).key("y").value(bone.y - parent.y);
            json.key("length").value(rig.height / 5);
        }
        json.endObject();
    }
    json.endArray();
}

std::string setupRegion(const CharacterRig::Part& part) {
    // Without an explicit choice the first region is shown, so a part needs at least one. For the
    // list from RigBuilder::face that is "head", the open-eyed picture.
    return part.setupRegion.empty() ? part.regions.front().name : part.setupRegion;
}

void writeSlots(engine::JsonWriter& json, const CharacterRig& rig) {
    json.key("slots").beginArray();
    // Spine draws slots in list order, so the order of the rig's parts decides which part covers
    // which.
    for (const auto& part : rig.parts) {
        json.beginObject().key("name").value(part.slot).key("bone").value(part.bone);
        json.key("attachment").value(setupRegion(part)).key("color").value("ffffffff").endObject();
    }
    json.endArray();
}

void writeSkins(engine::JsonWriter& json, const CharacterRig& rig) {
    json.key("skins").beginArray().beginObject().key("name").value("default").key("attachments").beginObject();
    for (const auto& part : rig.parts) {
        const auto bone = worldOf(rig, part.bone);
        json.key(part.slot).beginObject();
        for (const auto& region : part.regions) {
            json.key(region.name).beginObject();
            json.key("x").value(part.x - bone.x).key("y").value(part.y - bone.y);
            // Rounded like the sizes in layout(), so a part 47.6 wide is 48 in both and its
            // picture is not stretched.
            json.key("width").value(std::round(part.width)).key("height").value(std::round(part.height));
            json.endObject();
        }
        json.endObject();
    }
    json.endObject().endObject().endArray();
}

void writeBoneKey(engine::JsonWriter& json, const std::string& type, const MotionClip::BoneKey& key) {
    json.beginObject().key("time").value(key.time);
    // A rotation uses just the first number, as an angle; other timeline types use both, as x and
    // y.
    if (type == "rotate")
        json.key("angle").value(key.a);
    else
        json.key("x").value(key.a).key("y").value(key.b);
    // Spine blends linearly to the next key when no curve is given; "stepped" holds the value
    // until then.
    if (key.stepped) json.key("curve").value("stepped");
    json.endObject();
}

void writeBoneTimelines(engine::JsonWriter& json, const MotionClip& clip) {
    // The JSON has one object per bone, but a clip may list a bone's timelines apart. Collecting
    // the names first groups them in order of first appearance: arm rotate, head rotate, arm
    // translate becomes arm with two timelines, then head with one.
    std::vector<std::string> order;
    for (const auto& timeline : clip.bones)
        if (std::find(order.begin(), order.end(), timeline.bone) == order.end()) order.push_back(timeline.bone);
    json.key("bones").beginObject();
    for (const auto& bone : order) {
        json.key(bone).beginObject();
        for (const auto& timeline : clip.bones) {
            if (timeline.bone != bone) continue;
            json.key(timeline.type).beginArray();
            for (const auto& key : timeline.keys) writeBoneKey(json, timeline.type, key);
            json.endArray();
        }
        json.endObject();
    }
    json.endObject();
}

void writeSlotTimelines(engine::JsonWriter& json, const MotionClip& clip) {
    if (clip.slots.empty()) return;
    json.key("slots").beginObject();
    for (const auto& timeline : clip.slots) {
        json.key(timeline.slot).beginObject();
        if (!timeline.attachments.empty()) {
            json.key("attachment").beginArray();
            for (const auto& key : timeline.attachments)
                json.beginObject().key("time").value(key.time).key("name").value(key.name).endObject();
            json.endArray();
        }
        if (!timeline.colours.empty()) {
            json.key("color").beginArray();
            for (const auto& key : timeline.colours)
                json.beginObject().key("time").value(key.time).key("color").value(key.colour).endObject();
            json.endArray();
        }
        json.endObject();
    }
    json.endObject();
}

void writeAnimations(engine::JsonWriter& json, const CharacterRig& rig, const std::vector<NamedDuration>& animations) {
    json.key("animations").beginObject();
    for (const auto& animation : animations) {
        const MotionClip clip = MotionLibrary::compose(animation.name, animation.seconds, rig);
        // The key is the name of the composed clip, not the name that was asked for.
        json.key(clip.name).beginObject();
        writeBoneTimelines(json, clip);
        writeSlotTimelines(json, clip);
        json.endObject();
    }
    json.endObject();
}

}  // namespace

std::string SkeletonWriter::skeletonJson(const CharacterRig& rig, const std::vector<NamedDuration>& animations,
                                         double width, double height) {
    engine::JsonWriter json(4);  // four decimals: the files never vary with the last bits
    json.beginObject();
    json.key("skeleton").beginObject().key("spine").value("3.8.99");
    json.key("width").value(width).key("height").value(height).endObject();
    writeBones(json, rig);
    writeSlots(json, rig);
    writeSkins(json, rig);
    writeAnimations(json, rig, animations);
    json.endObject();
    return json.text() + "\n";
}

// Lists the regions part by part, the order in which pagePng walks them again. The minimum of 1
// keeps a very thin part, say 0.3 wide, from rounding to an empty picture.
AtlasPacker::Page SkeletonWriter::layout(const CharacterRig& rig) {
    std::vector<AtlasPacker::Placed> sizes;
    for (const auto& part : rig.parts)
        for (const auto& region : part.regions)
            sizes.push_back({region.name, 0, 0, std::max(1, int(std::lround(part.width))),
                             std::max(1, int(std::lround(part.height)))});
    return AtlasPacker::pack(sizes);
}

std::string SkeletonWriter::atlasText(const std::string& pageFile, const AtlasPacker::Page& page) {
    std::string text = pageFile + "\n";
    text += "size: " + std::to_string(page.width) + "," + std::to_string(page.height) + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& region : page.regions) {
        // Size and original size are equal and the offset is zero because the regions are packed
        // whole, with no transparent border trimmed off.
        const std::string size = std::to_string(region.width) + ", " + std::to_string(region.height);
        text += region.name + "\n  rotate: false\n";
        text += "  xy: " + std::to_string(region.x) + ", " + std::to_string(region.y) + "\n";
        text += "  size: " + size + "\n  orig: " + size + "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

std::vector<unsigned char> SkeletonWriter::pagePng(const CharacterRig& rig, const AtlasPacker::Page& page) {
    Canvas canvas(page.width, page.height);
    // Regions are matched by position, not by name, so the page must come from layout() for this
    // same rig. With parts of 1 and 3 regions, the second part starts at index 1.
    std::size_t index = 0;
    for (const auto& part : rig.parts) {
        for (const auto& region : part.regions) {
            const auto& placed = page.regions[index++];
            // A canvas of its own lets the painter work from (0, 0) at the region's size, and cuts
            // off strokes that would spill into a neighbour on the page.
            Canvas piece(placed.width, placed.height);
            region.paint(piece);
            // Finishes pending drawing on the piece before it is read as a source.
            cairo_surface_flush(piece.surface());
            cairo_set_source_surface(canvas.cr(), piece.surface(), placed.x, placed.y);
            cairo_paint(canvas.cr());
        }
    }
    return canvas.pngBytes();
}

std::string SkeletonWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    const PixelSize box = PixelSize::parse(entry.field(0));
    const auto design = entry.words(1);
    const auto animations = AnimationList::parse(entry.field(2));
    if (!box.valid() || design.size() != 3 || animations.empty())
        return "needs a box WxH, \"design dx dy\" and a list of animations";
    const auto rig =
        CharacterDesigns::make(design[0], box.width, box.height, std::stod(design[1]), std::stod(design[2]));
    if (!rig) return "unknown design \"" + design[0] + "\"";
    const auto page = layout(*rig);
    const auto dir = context.outputDir;
    // The chain stops at the first failure, and files written before it stay on disk. The page
    // name inside the atlas has to equal the name of the PNG written last.
    const bool written =
        OutputFile::write(dir / (entry.file + ".json"), skeletonJson(*rig, animations, box.width, box.height)) &&
        OutputFile::write(dir / (entry.file + ".atlas"), atlasText(entry.file + ".png", page)) &&
        OutputFile::write(dir / (entry.file + ".png"), pagePng(*rig, page));
    return written ? "" : "cannot write the files";
}
