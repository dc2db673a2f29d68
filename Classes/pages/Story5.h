#pragma once
// Page 5: the garden of page 0 once more, but the squirrel stands at the lower right and
// starts by talking, the snake hides further left, the pigeon is bigger, and three tap
// markers show where the hidden animals are (each fades while its animal is out). The
// squirrel speaks at most one chatter line per visit; the page music of page 0 keeps running.
#include "GardenPage.h"

class Story5 : public GardenPage {
public:
    static constexpr const char* kEntryVoice = "Story5_Lipsing.mp3";

    static Story5* create() { return createScreen<Story5>(); }
    static engine::Scene* createScene() { return createSceneWith<Story5>(); }

    Story5();

private:
    static GardenVariant pageFiveGarden();
    static std::vector<LayoutRow> markerRows();
};
