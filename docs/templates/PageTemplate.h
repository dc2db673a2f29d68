#pragma once
// Page N: <what the reader sees, in a sentence or two: the picture, who talks, what answers a tap>.
//
// Copy this file and PageTemplate.cpp to Classes/pages/StoryN.h/.cpp, replace StoryN and N, and
// give the page its line in PageFrame.cpp and PageCatalog.cpp. A page whose characters are
// AnimationMaster controllers derives from ControllerPage instead (and lists swayingNodes()).
#include "StoryPage.h"

class StoryN : public StoryPage {
public:
    static StoryN* create() { return createScreen<StoryN>(); }
    static engine::Scene* createScene() { return createSceneWith<StoryN>(); }

    StoryN();

protected:
    void buildPicture() override;

private:
    std::vector<LayoutRow> layoutRows() const;
    void addChain();
};
