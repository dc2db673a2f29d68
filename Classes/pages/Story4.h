#pragma once
// Page 4: the windmill garden. The squirrel at the bottom chatters by itself (one line a
// visit) and answers taps, the windmill wheel spins, two flowers open, a honey bee flies a
// random loop, clouds drift, the tree crown drops leaves, and a spider, a snake, a caterpillar
// and a dove with its house pop into view for a few seconds where their hint marks them.
#include <string>
#include <vector>

#include "StoryPage.h"

class Story4 : public StoryPage {
public:
    static constexpr int kTrack = 1;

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

    unsigned getTapSoundId() const { return tapSoundId; }

protected:
    void buildPicture() override;

private:
    void startSquirrel();
    void startBee();
    void startClouds();
    void squashForTallScreen();
    void addFlowerTaps();
    void addChain();
    // The delayed half of a hidden animal: its voice replaces the last tap voice.
    void animalSpeaks(const std::string& animal, const std::string& voice, const std::string& animation);

    unsigned tapSoundId = 0;
    unsigned stopSoundCalls_ = 0;
};
