#pragma once
// One skeletal character that keeps itself busy: every frame RandomAnimation keeps track 1 fed
// with the idle list (or the scripted sequence), plays a random tap animation after the
// screen reports a tap, and speaks "<prefix><animation>.mp3" whenever an animation with such
// a file becomes current. The screen hit-tests the character; the controller only records
// where touches land.
//
// Voices are shared business: the global isEnabledAnimationSound silences every controller,
// and so does the screen the controller stands on while ScreenLayer::silencesVoicesOf says so.
#include <functional>
#include <string>
#include <vector>

#include "LayoutRow.h"
#include "ScreenLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"

namespace engine {
class Event;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class AnimationMaster : public engine::Layer {
public:
    static constexpr int kTrack = 1;
    static constexpr int kVoiceHolderTag = 987;
    static constexpr int kVoiceHolderZOrder = -1;
    static constexpr int kSilencingTag = ScreenLayer::kSilencingTag;
    static constexpr int kLanguagePopupTag = ScreenLayer::kLanguagePopupTag;
    static constexpr int kDefaultCryingLoopCount = 11;

    static AnimationMaster* create();
    // The layout tables' controller rows: a controller under `parent` at the row's z, its
    // character made and its lists and voice prefix given, in the order the screens call them.
    static engine::Node* createFor(engine::Node* parent, const LayoutRow::ControllerSetUp& setUp);
    bool init() override;

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // What the screens call, in this order.
    void createMasterAnimation(const std::string& skeletonFile, const std::string& atlasFile,
                               const engine::Vec2& position, float scaleX, float scaleY,
                               const std::string& firstAnimation);
    void AddIdleAnimation(const std::vector<std::string>& list);
    void AddTapAnimation(const std::vector<std::string>& list);
    void ChangeIdleAnimation(const std::vector<std::string>& list);
    void setSoundPrefix(const std::string& prefix);
    void TappedAnimaiton();
    void StartAllAnimationSound();
    void StopAllAnimationSound();

    // The per-frame feed of track 1.
    void RandomAnimation(float dt);

    // Scripted sequence: the first entries play once, the last cryingLoopCount repeat.
    void AddSequenceAnimation(const std::vector<std::string>& list);
    void ChangeSequenceAnimation(const std::vector<std::string>& list);
    void setEnabledAnimationSequence(float delay, bool enabled, unsigned startIndex);
    void EnabledSequence(bool enabled, unsigned startIndex);
    void setLastIndexCryingAnimation(int count);

    // Direct control of track 1.
    void clearTracks();
    void addAnimation(const std::string& name);
    void setAnimation(const std::string& name);
    void setAnimation(float delay, const std::string& name);
    void PlayAnimation(float delay1, float delay2, const std::string& name);
    float getAnimationDuration(const std::string& name);

    void PrintAllAnimation();
    void PrintAllSlots();
    void HideSlots(const std::string& name);
    void ShowSlots(const std::string& name);
    void HideSlot(float delay, const std::string& name);
    void ShowSlot(float delay, const std::string& name);
    void HideSlotSubStr(const std::string& text);
    void ShowSlotSubStr(const std::string& text);
    void HideCharacter();
    void ShowCharacter();
    void EnabledAnimationSound();
    void DisabledAnimationSound();

    void createDropShadow(const std::string& file, const engine::Vec2& position, const engine::Size& scale);
    void HideDropShadow();
    void ShowDropShadow();
    void UpdateShadowPosition(const engine::Vec2& offset);
    void UpdateShadowScale(const engine::Vec2& offset);

    void ShowSprite(float delay, engine::Node* node);
    void HideSprite(float delay, engine::Node* node);

    // The skeleton, copies of the lists, and the skeleton's position and scale (the
    // controller's own while there is no skeleton yet).
    engine::SkeletonAnimation* getAnimation() const { return skeleton; }
    std::vector<std::string> getIdleAnimation() const { return idleAnimations; }
    std::vector<std::string> getSequenceAnimation() const { return sequenceAnimations; }
    using engine::Node::setPosition;
    using engine::Node::setScale;
    const engine::Vec2& getPosition() const;
    void setPosition(const engine::Vec2& position) override;
    float getScale() const;
    void setScale(float scale);

    engine::Sprite* getVoiceHolder() const { return voiceHolder; }

protected:
    AnimationMaster() = default;

private:
    void restartRandomAnimation();
    void scheduleRandomAnimation();
    void playPendingTap();
    bool stopWhileHidden();
    void refillTrack();
    void queueIdleAnimations();
    void queueNextSequenceEntry();
    void speakCurrentAnimation();
    bool voicesSilenced() const;
    void startVoiceLine(const std::string& animation, float seconds);
    void stopVoice();
    bool setSlotAlpha(const std::string& name, float alpha);
    void setAlphaOfSlots(float alpha, const std::string& text, bool containing);
    void afterDelay(float delay, std::function<void()> then);

    std::string lastVoicedAnimation;
    std::string soundPrefix;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::Sprite* voiceHolder = nullptr;
    bool sequenceMode = false;
    std::vector<std::string> sequenceAnimations;
    std::vector<std::string> idleAnimations;
    std::vector<std::string> tapAnimations;
    unsigned sequenceIndex = 0;
    engine::Sprite* dropShadow = nullptr;
    bool tapPending = false;
    unsigned tapIndex = 0;
    unsigned voiceId = 0;
    int cryingLoopCount = kDefaultCryingLoopCount;
    engine::SkeletonAnimation* skeleton = nullptr;

    // The current animation was looked up and has no voice file: no lookup each frame until
    // another animation becomes current or the prefix changes.
    bool currentAnimationIsSilent_ = false;
    // Reused for the voice file name, so a lookup does not allocate once it has grown.
    std::string voiceFile_;
};
