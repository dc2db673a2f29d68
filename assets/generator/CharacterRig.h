#pragma once
// A character as bones and drawn parts, in skeleton units (y up, root at the origin).
// Every rig has the bones "body", "head" and "limb" and the slots "body" and "head"
// (regions "head", "head_blink", "head_talk"), so one motion library animates them all.

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

class CharacterRig {
public:
    struct Bone {
        std::string name;
        std::string parent;   // empty for the root
        double x = 0, y = 0;  // position in skeleton space
    };

    struct Region {
        std::string name;
        std::function<void(Canvas&)> paint;
    };

    struct Part {
        std::string slot;
        std::string bone;
        double x = 0, y = 0;  // centre in skeleton space
        double width = 0, height = 0;
        std::vector<Region> regions;  // the first one is shown at set-up
        std::string setupRegion;      // overrides the first region at set-up when not empty
    };

    std::vector<Bone> bones;
    std::vector<Part> parts;  // in draw order
    double height = 0;        // the box height, the scale for motion distances

    const Bone* bone(const std::string& name) const {
        for (const auto& candidate : bones)
            if (candidate.name == name) return &candidate;
        return nullptr;
    }
};
