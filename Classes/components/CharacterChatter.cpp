#include "CharacterChatter.h"

#include <utility>

#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/skeleton/Skeletons.h"

namespace {

// The pattern's "%s" replaced by the name; formatted by hand so that no data becomes a format.
std::string voiceFileFor(const std::string& pattern, const std::string& animation) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + animation + pattern.substr(at + 2);
}

}  // namespace

CharacterChatter::CharacterChatter(engine::SkeletonAnimation* character, std::vector<std::string> animations,
                                   Variant variant)
    : character_(character), chatterAnimations(std::move(animations)), variant_(std::move(variant)) {}

void CharacterChatter::randomAnimation() {
    if (!character_ || chatterAnimations.empty()) return;
    if (trackRunsDry()) queueDrawAndFollow();
    speakWhenTheAnimationChanges();
}

void CharacterChatter::stopChatterVoice() { engine::AudioEngine::getInstance()->stopEffect(chatterSoundId); }

bool CharacterChatter::trackRunsDry() {
    engine::TrackEntry* current = character_->getCurrent(kTrack);
    return !current || !current->getNext();
}

// With delay 0 each queued entry starts when the one before it has played once to its end.
void CharacterChatter::queueDrawAndFollow() {
    const std::size_t index = engine::arc4random() % chatterAnimations.size();
    character_->addAnimation(kTrack, chatterAnimations[index], false, 0);
    character_->addAnimation(kTrack, variant_.followName, false, 0);
}

void CharacterChatter::speakWhenTheAnimationChanges() {
    if (!character_->getState()) return;
    engine::TrackEntry* current = character_->getCurrent(kTrack);
    if (!current || !current->getAnimation()) return;
    const std::string& name = current->getAnimation()->getName();
    if (name == lastChatterAnimation) return;
    lastChatterAnimation = name;
    speak(name);
}

// Only an existing file speaks, and only a line that plays uses up the page's one line.
void CharacterChatter::speak(const std::string& animation) {
    if (variant_.oncePerVisit && chatterVoicePlayed) return;
    const std::string file = voiceFileFor(variant_.voicePattern, animation);
    if (!engine::FileUtils::getInstance()->isFileExist(file)) return;
    const unsigned id = playEffect(file);
    if (variant_.keepsSoundId) chatterSoundId = id;
    chatterVoicePlayed = true;
}
