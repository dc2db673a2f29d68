/*
 * Ties a sound to an action's lifetime: starting the action plays the file and keeps the returned
 * id, and stop uses that id to end just this sound.
 */
#include "SoundAction.h"

#include <new>

#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"

SoundAction* SoundAction::create(const std::string& fileName, float duration, int loop) {
    auto* action = new (std::nothrow) SoundAction();
    if (!action) return nullptr;
    if (!action->initWithDuration(duration)) {
        delete action;
        return nullptr;
    }
    action->fileName_ = fileName;
    action->loop_ = loop;
    action->autorelease();
    return action;
}

void SoundAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    soundId_ = playEffect(fileName_, loop_ != 0);
}

void SoundAction::stop() {
    ActionInterval::stop();
    // Id 0 means there is no sound to stop, as before the first start.
    if (soundId_ != 0) engine::AudioEngine::getInstance()->stopEffect(soundId_);
}

SoundAction* SoundAction::clone() const { return create(fileName_, float(getDuration()), loop_); }

// Reversing a timeline keeps the sound playing forwards, as a fresh copy with no sound id yet.
SoundAction* SoundAction::reverse() const { return clone(); }
