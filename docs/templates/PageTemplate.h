#pragma once
// Page N: <what the reader sees, in a sentence or two: the picture, who talks, what answers a tap>.
//
// Copy this file and PageTemplate.cpp to Classes/pages/StoryN.h/.cpp, rename StoryN, write the
// page's number in kPageIndex, and follow "How to add a page" in
// docs/architecture.md: the build fails until every table of the pages has the page's row. A
// page whose characters are AnimationMaster controllers derives from ControllerPage instead
// (and lists swayingNodes()). The build compiles this template as it stands and a test plays it.
#include "PageCatalog.h"
#include "StoryPage.h"

class StoryN : public StoryPage {
public:
    static StoryN* create() { return createScreen<StoryN>(); }
    static engine::Scene* createScene() { return createSceneWith<StoryN>(); }

    // The page's number: a new page is the catalogue's last.
    static constexpr int kPageIndex = PageCatalog::kLastPage;

    StoryN();

protected:
    void buildPicture() override;

private:
    std::vector<LayoutRow> layoutRows() const;
    void addChain();
};
