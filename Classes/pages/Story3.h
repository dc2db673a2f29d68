#pragma once
// Page 3: the baby squirrel alone at the foot of the big tree, a resting turtle, swaying
// flowers and a butterfly looping between four random points; a spider drops down when its
// marker is tapped. The taps are four groups tried on every touch: the squirrel and the
// leaves (one chain), the spider, the blooming flower and the turtle, so one touch can
// answer several of them.
#include "ControllerPage.h"

class Story3 : public ControllerPage {
public:
    static Story3* create() { return createScreen<Story3>(); }
    static engine::Scene* createScene() { return createSceneWith<Story3>(); }

    Story3();
    void play_area();

protected:
    void buildPicture() override;
    std::vector<std::string> swayingNodes() const override;
    void startOtherAmbientMotion() override;

private:
    void startButterfly();
    void addTapGroups();
};
