#pragma once
// The chatter of a character that its page drives itself (page 0 and pages 4 to 7): every
// frame, when track 1 runs dry, a weighted draw from the pool is queued and then the follow
// animation, so the character alternates between a drawn animation and its rest pose; and
// whenever another animation becomes current, its voice line plays if the file exists.
//
// The pages differ only in the variant: the voice pattern, whether the id of the voice is
// kept (so a tap can silence it), whether the page allows one line per visit, and the name
// queued after each draw.
//
//     page          pattern           keeps id  once per visit  follow
//     Levelscreen   "Story1_%s.mp3"   yes       no              "Idle"
//     Story4        "Story5_%s.mp3"   no        yes             "Idle"
//     Story5        "Story1_%s.mp3"   yes       yes             "Idle"
//     Story6        "Story6_%s.mp3"   no        yes             "Idle"
//     Story7        "Story7_%s.mp3"   no        no              "Sleeping"
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

class CharacterChatter {
public:
    struct Variant {
        std::string voicePattern;  // "%s" stands for the animation's name
        bool keepsSoundId;
        bool oncePerVisit;
        std::string followName;
    };
    static constexpr int kTrack = 1;

    // The character belongs to the scene graph; the page keeps both alive together.
    CharacterChatter(engine::SkeletonAnimation* character, std::vector<std::string> chatterAnimations, Variant variant);

    // One frame of chatter.
    void randomAnimation();
    // A tap on the character: the kept voice line stops at once.
    void stopChatterVoice();

    unsigned getChatterSoundId() const { return chatterSoundId; }
    const std::string& getLastChatterAnimation() const { return lastChatterAnimation; }
    bool getChatterVoicePlayed() const { return chatterVoicePlayed; }
    const std::vector<std::string>& getChatterAnimations() const { return chatterAnimations; }
    const Variant& getVariant() const { return variant_; }

private:
    bool trackRunsDry();
    void queueDrawAndFollow();
    void speakWhenTheAnimationChanges();
    void speak(const std::string& animation);

    engine::SkeletonAnimation* character_;
    std::vector<std::string> chatterAnimations;
    std::string lastChatterAnimation;
    unsigned chatterSoundId = 0;
    bool chatterVoicePlayed = false;
    Variant variant_;
};
