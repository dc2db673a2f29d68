/*
 * Feeds one skeletal character's animation track and plays its voice lines from a callback that
 * runs each frame. Most calls from a screen only store a list, an index or a flag, and
 * RandomAnimation acts on them in the next frame: pending tap first, then the hidden check, the
 * refill of the track and the voice. Two delay actions serve as timers: one on the skeleton blocks
 * further taps, one on the voice holder blocks a repeat of the current line. The voice holder is a
 * child of the skeleton, so createMasterAnimation makes both together, and most methods do nothing
 * until it has run.
 */
#include "AnimationMaster.h"

#include <cstdint>
#include <new>

#include "AppGlobals.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Events.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

using engine::Event;
using engine::Touch;

namespace {
// Idle, tap and sequence lists all schedule the feed under this one key, so a controller has a
// single feed and unscheduling the key stops it for all three.
constexpr const char* kRandomAnimationKey = "RandomAnimation";
constexpr const char* kVoiceFileSuffix = ".mp3";
constexpr float kSkeletonLoadScale = 1.0f;
// PlayAnimation plays its animation this many times in a row.
constexpr int kRepeatedPlays = 5;
}  // namespace

// A controller whose init fails is deleted directly, because it is not in the autorelease pool
// yet. After autorelease the pool holds the reference, so the caller has to add the controller to
// a parent or retain it.
AnimationMaster* AnimationMaster::create() {
    auto* master = new (std::nothrow) AnimationMaster();
    if (!master) return nullptr;
    if (!master->init()) {
        delete master;
        return nullptr;
    }
    master->autorelease();
    return master;
}

// The optional parts of a row are skipped when they are not set. A row with neither an idle nor a
// tap list never schedules the feed, so its first animation just loops, without voice lines.
engine::Node* AnimationMaster::createFor(engine::Node* parent, const LayoutRow::ControllerSetUp& setUp) {
    AnimationMaster* master = create();
    if (!master) return nullptr;
    parent->addChild(master, setUp.z);
    master->createMasterAnimation(setUp.json, setUp.atlas, setUp.position, setUp.scale.x, setUp.scale.y,
                                  setUp.firstAnimation);
    if (setUp.idle && setUp.replacesIdle) master->ChangeIdleAnimation(*setUp.idle);
    if (setUp.idle && !setUp.replacesIdle) master->AddIdleAnimation(*setUp.idle);
    if (setUp.taps) master->AddTapAnimation(*setUp.taps);
    if (setUp.voicePrefix) master->setSoundPrefix(*setUp.voicePrefix);
    return master;
}

bool AnimationMaster::init() {
    if (!Layer::init()) return false;
    cryingLoopCount = kDefaultCryingLoopCount;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
    touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
    touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    sequenceMode = false;
    // The flag is global: making a new controller also turns voices back on for the controllers
    // that already exist.
    isEnabledAnimationSound = true;
    return true;
}

// The screen decides what a touch means: the controller claims it without swallowing it.
bool AnimationMaster::onTouchesBegan(Touch*, Event*) { return true; }

void AnimationMaster::onTouchesMoved(Touch*, Event*) {}

void AnimationMaster::onTouchesEnded(Touch*, Event*) {}

// ---- what the screens call ----------------------------------------------------

void AnimationMaster::createMasterAnimation(const std::string& skeletonFile, const std::string& atlasFile,
                                            const engine::Vec2& position, float scaleX, float scaleY,
                                            const std::string& firstAnimation) {
    // A second call swaps the character. The old skeleton takes its children with it, the voice
    // holder and any drop shadow, which is why both pointers are set anew below.
    if (skeleton) skeleton->removeFromParent();
    skeleton = loadSkeletonFromFiles(skeletonFile, atlasFile, kSkeletonLoadScale);
    skeleton->setPosition(position);
    skeleton->setScale(scaleX, scaleY);
    addChild(skeleton, 0);
    // Looping keeps the track occupied until the feed queues the first idle or sequence entry
    // behind it.
    skeleton->setAnimation(kTrack, firstAnimation, true);
    // The holder gets no picture. It exists to carry the delay action that marks a voice line as
    // still running.
    voiceHolder = engine::Sprite::create();
    skeleton->addChild(voiceHolder, kVoiceHolderZOrder, kVoiceHolderTag);
    dropShadow = nullptr;
}

void AnimationMaster::AddIdleAnimation(const std::vector<std::string>& list) {
    // The new list replaces the old one, but entries already queued on the track still play. The
    // feed reaches for the new list once the last queued entry has become current.
    idleAnimations = list;
    restartRandomAnimation();
}

void AnimationMaster::AddTapAnimation(const std::vector<std::string>& list) {
    tapAnimations = list;
    scheduleRandomAnimation();
}

void AnimationMaster::ChangeIdleAnimation(const std::vector<std::string>& list) {
    unschedule(kRandomAnimationKey);
    idleAnimations.clear();
    idleAnimations = list;
    scheduleRandomAnimation();
}

void AnimationMaster::setSoundPrefix(const std::string& prefix) {
    soundPrefix = prefix;
    currentAnimationIsSilent_ = false;
}

// The busy delay lasts as long as the tap animation drawn last time (the first one before any
// draw); a tap while it runs is ignored.
void AnimationMaster::TappedAnimaiton() {
    // Any action on the skeleton counts as busy, so taps are also ignored while the sequence
    // started by PlayAnimation runs.
    if (!skeleton || skeleton->getNumberOfRunningActions() > 0) return;
    if (tapAnimations.empty()) return;
    // tapIndex survives a change of list, so it may lie past the end: with index 3 and a new list
    // of 2 entries, entry 0 gives the delay.
    const std::string& previous = tapAnimations[tapIndex < tapAnimations.size() ? tapIndex : 0];
    skeleton->runAction(engine::DelayTime::create(GetAnimationDuration(skeleton, previous)));
    tapPending = true;
}

void AnimationMaster::StartAllAnimationSound() { isEnabledAnimationSound = true; }

// A line that is already playing runs on; only new lines are held back. DisabledAnimationSound
// also cuts this controller's own line.
void AnimationMaster::StopAllAnimationSound() { isEnabledAnimationSound = false; }

void AnimationMaster::restartRandomAnimation() {
    unschedule(kRandomAnimationKey);
    scheduleRandomAnimation();
}

// An already scheduled feed keeps running as it is.
void AnimationMaster::scheduleRandomAnimation() {
    schedule([this](float dt) { RandomAnimation(dt); }, kRandomAnimationKey);
}

// ---- the per-frame feed ---------------------------------------------------------

void AnimationMaster::RandomAnimation(float) {
    if (!skeleton) return;
    // The tap comes before the hidden check, so a hidden character still uses up its tap. The
    // voice comes last, so it sees the track as the tap and the refill left it.
    playPendingTap();
    if (stopWhileHidden()) return;
    refillTrack();
    speakCurrentAnimation();
}

void AnimationMaster::playPendingTap() {
    if (!tapPending) return;
    tapPending = false;
    skeleton->clearTracks();
    if (tapAnimations.empty()) return;
    // The cast keeps the remainder unsigned and in range: a list of 3 gives 0, 1 or 2. The same
    // entry may be drawn twice in a row.
    tapIndex = engine::arc4random() % static_cast<std::uint32_t>(tapAnimations.size());
    skeleton->addAnimation(kTrack, tapAnimations[tapIndex], false, 0);
}

bool AnimationMaster::stopWhileHidden() {
    if (isVisible() && skeleton->isVisible()) return false;
    // Ending the delay lets the current animation speak its line again in the first frame after
    // the character is shown.
    voiceHolder->stopAllActions();
    stopVoice();
    return true;
}

// Runs in the same frame as a tap, so a tap animation is always followed by the whole idle
// list from its start.
void AnimationMaster::refillTrack() {
    if (!skeleton->getState()) return;
    const engine::TrackEntry* current = skeleton->getCurrent(kTrack);
    // A waiting entry means there is nothing to do. With idle list A, B the track is left alone
    // while A plays, and A, B are queued again once B is current, so the track does not run empty
    // between rounds.
    if (current && current->getNext()) return;
    if (sequenceMode) {
        queueNextSequenceEntry();
    } else {
        queueIdleAnimations();
    }
}

void AnimationMaster::queueIdleAnimations() {
    for (const std::string& name : idleAnimations) skeleton->addAnimation(kTrack, name, false, 0);
}

// The first n − k entries play once, then the last k for ever, one per refill. A tail of no
// entries, or longer than the list, has no loop to play, so nothing is queued.
void AnimationMaster::queueNextSequenceEntry() {
    const std::size_t count = sequenceAnimations.size();
    // Negative counts are refused before the cast to an unsigned type, and an empty list fails one
    // of the two tests for every count, so the index below always meets a list with entries.
    if (cryingLoopCount <= 0 || static_cast<std::size_t>(cryingLoopCount) > count) return;
    // With 5 entries and a loop count of 2 the loop starts at index 3, and the refills queue 0, 1,
    // 2, 3, 4, 3, 4 and so on.
    const std::size_t loopStart = count - static_cast<std::size_t>(cryingLoopCount);
    // A start index past the end joins the loop.
    if (sequenceIndex >= count) sequenceIndex = static_cast<unsigned>(loopStart);
    skeleton->addAnimation(kTrack, sequenceAnimations[sequenceIndex], false, 0);
    if (sequenceIndex < loopStart) {
        ++sequenceIndex;
    } else if (sequenceIndex == count - 1) {
        sequenceIndex = static_cast<unsigned>(loopStart);
    } else {
        ++sequenceIndex;
    }
}

// Each animation with a voice file speaks when it becomes current, and again on each
// repetition once its previous line's delay has run out.
void AnimationMaster::speakCurrentAnimation() {
    // Returning before the name is noted means that an animation which began in silence can still
    // speak if it is current when voices come back.
    if (voicesSilenced() || !isEnabledAnimationSound) return;
    const engine::TrackEntry* current = skeleton->getCurrent(kTrack);
    if (!current) return;
    const std::string& name = current->getAnimation()->getName();
    if (lastVoicedAnimation != name) {
        voiceHolder->stopAllActions();  // the previous line no longer blocks
        lastVoicedAnimation = name;
        currentAnimationIsSilent_ = false;
    }
    if (currentAnimationIsSilent_ || voiceHolder->getNumberOfRunningActions() > 0) return;
    startVoiceLine(name, current->getAnimation()->getDuration());
}

bool AnimationMaster::voicesSilenced() const { return ScreenLayer::silencesVoicesOf(this); }

void AnimationMaster::startVoiceLine(const std::string& animation, float seconds) {
    // A prefix "Hero_" and an animation "Wave" give "Hero_Wave.mp3".
    voiceFile_.assign(soundPrefix).append(animation).append(kVoiceFileSuffix);
    if (!engine::FileUtils::getInstance()->isFileExist(voiceFile_)) {
        currentAnimationIsSilent_ = true;
        return;
    }
    // The earlier line has to stop before its id is overwritten, or nothing could stop it
    // afterwards.
    stopVoice();
    voiceId = playEffect(voiceFile_);
    // The block lasts as long as the animation, not as long as the sound file.
    voiceHolder->runAction(engine::DelayTime::create(seconds));
}

// Stopping a line once is enough: a hidden controller asks every frame.
void AnimationMaster::stopVoice() {
    // Zero means that no line is held.
    if (voiceId == 0) return;
    engine::AudioEngine::getInstance()->stopEffect(voiceId);
    voiceId = 0;
}

// ---- scripted sequence --------------------------------------------------------------

void AnimationMaster::AddSequenceAnimation(const std::vector<std::string>& list) {
    // The position in the sequence is kept, unlike in ChangeSequenceAnimation, which starts again
    // at entry 0. Neither call switches sequence mode on; EnabledSequence does that.
    sequenceAnimations = list;
    restartRandomAnimation();
}

void AnimationMaster::ChangeSequenceAnimation(const std::vector<std::string>& list) {
    unschedule(kRandomAnimationKey);
    sequenceAnimations = list;
    sequenceIndex = 0;
    scheduleRandomAnimation();
}

void AnimationMaster::setEnabledAnimationSequence(float delay, bool enabled, unsigned startIndex) {
    afterDelay(delay, [this, enabled, startIndex] { EnabledSequence(enabled, startIndex); });
}

void AnimationMaster::EnabledSequence(bool enabled, unsigned startIndex) {
    sequenceIndex = startIndex;
    // Clearing drops whatever was queued, so the next frame's refill begins with the entry at
    // startIndex, or with the idle list when the sequence is being disabled.
    if (skeleton) skeleton->clearTracks();
    sequenceMode = enabled;
}

// The default of 11 queues nothing for a shorter sequence, so such a list needs its own count set
// here.
void AnimationMaster::setLastIndexCryingAnimation(int count) { cryingLoopCount = count; }

// ---- direct control of track 1 --------------------------------------------------------

void AnimationMaster::clearTracks() {
    // This is a reset, not a lasting stop: a feed that is still scheduled queues the idle list in
    // the next frame.
    sequenceIndex = 0;
    if (skeleton) {
        skeleton->clearTracks();
        voiceHolder->stopAllActions();
    }
    stopVoice();
    sequenceMode = false;
}

void AnimationMaster::addAnimation(const std::string& name) {
    if (skeleton) skeleton->addAnimation(kTrack, name, false, 0);
}

void AnimationMaster::setAnimation(const std::string& name) {
    if (!skeleton) return;
    voiceHolder->stopAllActions();
    stopVoice();
    skeleton->clearTracks();
    // Plays once. With sequence mode off below, the feed then queues the idle list behind it.
    skeleton->setAnimation(kTrack, name, false);
    sequenceMode = false;
    isEnabledAnimationSound = true;
}

void AnimationMaster::setAnimation(float delay, const std::string& name) {
    afterDelay(delay, [this, name] { setAnimation(name); });
}

void AnimationMaster::PlayAnimation(float delay1, float delay2, const std::string& name) {
    if (!skeleton) return;
    auto playFiveTimes = [this, name] {
        voiceHolder->stopAllActions();
        stopVoice();
        skeleton->clearTracks();
        skeleton->setAnimation(kTrack, name, false);
        for (int play = 1; play < kRepeatedPlays; ++play) skeleton->addAnimation(kTrack, name, false, 0);
    };
    // delay2 counts from the start of the first play, and clearTracks then cuts whatever is left.
    // Five plays of a 2-second animation need 10 seconds; a delay2 of 5 ends them in the middle of
    // the third.
    skeleton->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay1), engine::CallFunc::create(playFiveTimes), engine::DelayTime::create(delay2),
         engine::CallFunc::create([this] { clearTracks(); })}));
}

float AnimationMaster::getAnimationDuration(const std::string& name) { return GetAnimationDuration(skeleton, name); }

// ---- slots ------------------------------------------------------------------------------

void AnimationMaster::PrintAllAnimation() {
    if (!skeleton) return;
    for (const engine::SkeletonAnimationClip* animation : skeleton->animations())
        engine::log("Animation :: %s", animation->getName().c_str());
}

void AnimationMaster::PrintAllSlots() {
    if (!skeleton) return;
    for (const engine::Slot* slot : skeleton->getSlots()) engine::log("SLOT :: %s", slot->getName().c_str());
}

bool AnimationMaster::setSlotAlpha(const std::string& name, float alpha) {
    engine::Slot* slot = skeleton ? skeleton->findSlot(name) : nullptr;
    if (!slot) return false;
    slot->setAlpha(alpha);
    return true;
}

void AnimationMaster::HideSlots(const std::string& name) {
    if (setSlotAlpha(name, 0)) {
        engine::log("Hide Slot Succuessfully:::%s", name.c_str());
    } else {
        engine::log("Failed to Hide Slot :::%s", name.c_str());
    }
}

void AnimationMaster::ShowSlots(const std::string& name) {
    if (setSlotAlpha(name, 1)) {
        engine::log("Show Slot Succuessfully:::%s", name.c_str());
    } else {
        engine::log("Failed to Show Slot Succuessfully:::%s", name.c_str());
    }
}

void AnimationMaster::HideSlot(float delay, const std::string& name) {
    afterDelay(delay, [this, name] { HideSlots(name); });
}

void AnimationMaster::ShowSlot(float delay, const std::string& name) {
    afterDelay(delay, [this, name] { ShowSlots(name); });
}

// With containing true the slots whose name includes the text are changed, with false all the
// others. The match is case-sensitive.
void AnimationMaster::setAlphaOfSlots(float alpha, const std::string& text, bool containing) {
    if (!skeleton) return;
    for (engine::Slot* slot : skeleton->getSlots())
        if ((slot->getName().find(text) != std::string::npos) == containing) slot->setAlpha(alpha);
}

void AnimationMaster::HideSlotSubStr(const std::string& text) { setAlphaOfSlots(0, text, true); }

void AnimationMaster::ShowSlotSubStr(const std::string& text) { setAlphaOfSlots(1, text, true); }

// The right hand stays: it holds what the page shows while the character is away.
void AnimationMaster::HideCharacter() {
    // This also silences the other controllers, since the sound flag is shared.
    DisabledAnimationSound();
    setAlphaOfSlots(0, "R_Hand", false);
}

void AnimationMaster::ShowCharacter() {
    EnabledAnimationSound();
    // Slots with "table" in their name keep the alpha they have. The "shadow" slot is hidden again
    // afterwards because this line has just shown it.
    setAlphaOfSlots(1, "table", false);
    HideSlots("shadow");
}

void AnimationMaster::EnabledAnimationSound() { isEnabledAnimationSound = true; }

void AnimationMaster::DisabledAnimationSound() {
    stopVoice();
    isEnabledAnimationSound = false;
}

// ---- drop shadow ------------------------------------------------------------------------

void AnimationMaster::createDropShadow(const std::string& file, const engine::Vec2& position,
                                       const engine::Size& scale) {
    if (!skeleton) return;
    if (dropShadow) dropShadow->removeFromParent();
    dropShadow = engine::Sprite::create(file);
    dropShadow->setPosition(position);
    // The size holds scale factors, not a width and height in pixels.
    dropShadow->setScale(scale.width, scale.height);
    // As a child of the skeleton the shadow moves and scales with it, and its position is in the
    // skeleton's space.
    skeleton->addChild(dropShadow, -1);
}

void AnimationMaster::HideDropShadow() {
    if (dropShadow) dropShadow->setVisible(false);
}

void AnimationMaster::ShowDropShadow() {
    if (dropShadow) dropShadow->setVisible(true);
}

void AnimationMaster::UpdateShadowPosition(const engine::Vec2& offset) {
    if (dropShadow) dropShadow->setPosition(dropShadow->getPosition() + offset);
}

void AnimationMaster::UpdateShadowScale(const engine::Vec2& offset) {
    // The offset is added, not multiplied, and repeated calls add up: 0.5 with an offset of 0.1
    // becomes 0.6.
    if (dropShadow) dropShadow->setScale(dropShadow->getScaleX() + offset.x, dropShadow->getScaleY() + offset.y);
}

// ---- delayed visibility, position and scale ---------------------------------------------------

void AnimationMaster::ShowSprite(float delay, engine::Node* node) {
    // The action runs on the given node, so the delay belongs to that node and not to this
    // controller.
    if (node) node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create()}));
}

void AnimationMaster::HideSprite(float delay, engine::Node* node) {
    if (node) node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Hide::create()}));
}

void AnimationMaster::afterDelay(float delay, std::function<void()> then) {
    // Running on the controller and not on the skeleton, these delays do not block taps and
    // outlast a change of skeleton. Each call adds its own action, so several can wait side by
    // side.
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then))}));
}

const engine::Vec2& AnimationMaster::getPosition() const {
    return skeleton ? skeleton->getPosition() : Node::getPosition();
}

void AnimationMaster::setPosition(const engine::Vec2& position) {
    // Once a character exists the controller's own node stays where it is and only the skeleton
    // moves. A position set earlier remains on the controller and offsets the skeleton placed
    // later.
    if (skeleton) {
        skeleton->setPosition(position);
    } else {
        Layer::setPosition(position);
    }
}

float AnimationMaster::getScale() const { return skeleton ? skeleton->getScale() : Node::getScale(); }

void AnimationMaster::setScale(float scale) {
    if (skeleton) {
        skeleton->setScale(scale);
    } else {
        Node::setScale(scale);
    }
}
