#pragma once
// Page 2: the scenery of page 1 with a big house and its door and a bird house on a stand.
// The young squirrel and the mother chatter, a fly drifts with the cloud; a dove with its
// bird house, a snake from its hole, a spider and a picture by the stand come out for a
// moment when their tap marker is tapped; the door opens, the wind wheel spins, a flower
// blooms, and the hanging leaves on either side drop leaves on their own side.
#include "ControllerPage.h"

class Story2 : public ControllerPage {
public:
    static Story2* create() { return createScreen<Story2>(); }
    static engine::Scene* createScene() { return createSceneWith<Story2>(); }

    Story2();
    void play_area();

protected:
    void buildPicture() override;
    std::vector<std::string> swayingNodes() const override;
    void startOtherAmbientMotion() override;

private:
    void addParticles();
    void addChain();
};
