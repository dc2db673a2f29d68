#pragma once
// Plays a sound effect for the length of its slot in a timeline: the sound starts with the
// action and is stopped when the action ends, is stopped, or its sequence moves on.
#include <string>

#include "engine/core/ActionInterval.h"

class SoundAction : public engine::ActionInterval {
public:
    // `loop` non-zero loops the sound (until the action ends).
    static SoundAction* create(const std::string& fileName, float duration, int loop);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    SoundAction* clone() const override;
    SoundAction* reverse() const override;

    const std::string& getFileName() const { return fileName_; }
    // The audio engine's id of the sound this action started; 0 before it starts.
    unsigned getID() const { return soundId_; }
    int getIDD() const { return loop_; }

private:
    SoundAction() = default;
    std::string fileName_;
    unsigned soundId_ = 0;
    int loop_ = 0;
};
