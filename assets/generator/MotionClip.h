/*
 * Holds the keys of one animation as plain data, split into bone timelines and slot timelines.
 * Writers get a slot's timeline through slot() and append bone timelines directly, while
 * lastKeyTime() scans both groups for the real end of the keys, which can fall before duration.
 */
#pragma once
// One skeleton animation: bone and slot timelines with keys in seconds.

#include <string>
#include <vector>

class MotionClip {
public:
    struct BoneKey {
        double time = 0;
        double a = 0, b = 0;  // angle, or x and y
        bool stepped = false;
    };
    struct BoneTimeline {
        std::string bone;
        std::string type;  // "rotate", "translate" or "scale"
        std::vector<BoneKey> keys;
    };
    struct AttachmentKey {
        double time = 0;
        std::string name;
    };
    struct ColourKey {
        double time = 0;
        std::string colour;  // rrggbbaa
    };
    struct SlotTimeline {
        std::string slot;
        std::vector<AttachmentKey> attachments;
        std::vector<ColourKey> colours;
    };

    std::string name;
    double duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;

    // Adds the timeline on first use. The reference holds only until another slot is added, since
    // push_back may move the elements.
    SlotTimeline& slot(const std::string& slotName) {
        for (auto& timeline : slots)
            if (timeline.slot == slotName) return timeline;
        slots.push_back({slotName, {}, {}});
        return slots.back();
    }

    // Keys need not be in time order, and a clip without keys gives 0.
    double lastKeyTime() const {
        double last = 0;
        for (const auto& timeline : bones)
            for (const auto& key : timeline.keys) last = std::max(last, key.time);
        for (const auto& timeline : slots) {
            for (const auto& key : timeline.attachments) last = std::max(last, key.time);
            for (const auto& key : timeline.colours) last = std::max(last, key.time);
        }
        return last;
    }
};
