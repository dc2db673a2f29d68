#pragma once
// Page 7, the last page: the bedroom at bedtime. The baby squirrel sleeps on (its chatter
// only ever draws "Sleeping"), the room stays dark until the lamp is switched on, the
// jack-in-the-box springs out of its box, the gramophone loops a tune under rising notes,
// the clock rings, and 6.51 s after entry a big celebration ends the story. Entering the
// page silences the page music that page 0 started.
//
// The lamp and the gramophone keep their on/off state in their tags, so the state lives on
// the node the reader sees and dies with the page.
#include <string>
#include <vector>

#include "StoryPage.h"

class ParticleSetup;

namespace engine {
class Sprite;
}

class Story7 : public StoryPage {
public:
    static constexpr int kLampOff = 1;
    static constexpr int kLampOn = 2;
    static constexpr int kGramophoneSilent = 1;
    static constexpr int kGramophonePlaying = 2;
    static constexpr float kCelebrationDelay = 6.51f;
    static constexpr int kCelebrationZ = 10;
    static constexpr const char* kCelebrationSound = "play button.mp3";

    static Story7* create() { return createScreen<Story7>(); }
    static engine::Scene* createScene() { return createSceneWith<Story7>(); }

    Story7();
    // The end of the story, once per visit.
    void particle_data();
    void startGramophone();
    void stopGramophone();

    unsigned getGramophoneSoundId() const { return gramophoneSoundId; }
    bool getCelebrationShown() const { return celebrationShown; }
    ParticleSetup* getCelebration() const { return celebration_; }
    // Rides on the spring, so it is not one of the page's own rows.
    engine::Sprite* getJack() const { return jack_; }

protected:
    void buildPicture() override;

private:
    void placeJack();
    void placeMusicNotes();
    void placeCelebration();
    void stretchForTallLayout();
    void addChain();

    unsigned gramophoneSoundId = 0;
    bool celebrationShown = false;
    engine::Sprite* jack_ = nullptr;
    ParticleSetup* celebration_ = nullptr;
};
