#pragma once
// Lays out a rig in box coordinates: u across (-0.5..0.5), v up (0..1) of a W x H box whose
// bottom centre sits at (dx, dy) from the root, so one design fits every size in the manifest.

#include "CharacterRig.h"
#include "FaceMood.h"

class RigBuilder {
public:
    RigBuilder(double width, double height, double dx, double dy) : width_(width), height_(height), dx_(dx), dy_(dy) {
        rig_.height = height;
        rig_.bones.push_back({"root", "", 0, 0});
    }

    void bone(const std::string& name, const std::string& parent, double u, double v) {
        rig_.bones.push_back({name, parent, x(u), y(v)});
    }

    void part(const std::string& slot, const std::string& bone, double u, double v, double fw, double fh,
              std::vector<CharacterRig::Region> regions, const std::string& setupRegion = "") {
        rig_.parts.push_back({slot, bone, x(u), y(v), fw * width_, fh * height_, std::move(regions), setupRegion});
    }

    static std::vector<CharacterRig::Region> single(const std::string& name, std::function<void(Canvas&)> paint) {
        return {{name, std::move(paint)}};
    }

    static std::vector<CharacterRig::Region> face(const std::function<void(Canvas&, FaceMood)>& paint) {
        return {{"head", [paint](Canvas& c) { paint(c, FaceMood::open); }},
                {"head_blink", [paint](Canvas& c) { paint(c, FaceMood::blink); }},
                {"head_talk", [paint](Canvas& c) { paint(c, FaceMood::talk); }}};
    }

    CharacterRig build() const { return rig_; }

private:
    double x(double u) const { return dx_ + u * width_; }
    double y(double v) const { return dy_ + v * height_; }

    double width_, height_, dx_, dy_;
    CharacterRig rig_;
};
