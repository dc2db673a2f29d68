#pragma once
// Page 0, the first page of the story and the page every later page's back key returns to:
// the garden as it is, the only page that starts the page music and the only one that asks
// the host for an interstitial (1 s after every entry).
#include "GardenPage.h"

class Levelscreen : public GardenPage {
public:
    static constexpr const char* kMusicFile = "levelscreenmusic.mp3";

    static Levelscreen* create() { return createScreen<Levelscreen>(); }
    static engine::Scene* createScene() { return createSceneWith<Levelscreen>(); }

    Levelscreen();
    // 1 s after entry: the page music starts from the beginning.
    void Start_Vocal() override;

private:
    static GardenVariant pageZeroGarden();
};
