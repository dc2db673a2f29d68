#pragma once
// Page 1: the sun, a drifting cloud, swaying flowers and mushrooms, the wind wheel, the mother
// squirrel at the bottom and the tree squirrel higher up, both chattering; a ladybug, an ant,
// a bee, a rabbit in its hole and a spider come out for a moment when their tap marker is
// tapped; the hidden big tree drops leaves.
#include "ControllerPage.h"

class Story1 : public ControllerPage {
public:
    static Story1* create() { return createScreen<Story1>(); }
    static engine::Scene* createScene() { return createSceneWith<Story1>(); }

    Story1();
    void Play_area();

protected:
    void buildPicture() override;
    std::vector<std::string> swayingNodes() const override;
    void startOtherAmbientMotion() override;

private:
    void addChain();
};
