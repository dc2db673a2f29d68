#pragma once
// Page 4: the windmill garden. The squirrel at the bottom chatters by itself (one line a
// visit) and answers taps, the windmill wheel spins, two flowers open, a honey bee flies a
// random loop, clouds drift, the tree crown drops leaves, and a spider, a snake, a caterpillar
// and a dove with its house pop into view for a few seconds where their hint marks them.

#include "WindmillGarden.h"

class Story4 : public WindmillGarden {
public:
    static Story4* create() { return createScreen<Story4>(); }
    static engine::Scene* createScene() { return createSceneWith<Story4>(); }

    Story4();

    void CreatePlayArea();
    void SquiralTapAnimation();
    void SpiderTapAction();
    void CaterpillarTapAnimation();
    void SnekeTapAnimation();
    void DoveTapAnimation();
    void stop_sound();
    // Every call gets its own key, so a later one does not swallow a pending one.
    void scheduleStopSound();

protected:
    void buildPicture() override;

private:
    void startSquirrel();
    void startBee();
    void squashForTallScreen();
    void addChain();

    unsigned stopSoundCalls_ = 0;
};
