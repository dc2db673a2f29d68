#pragma once
// What pages 4 and 6 share: the windmill garden's clouds, its flowers outside
// the chain, the spinning wheel, the leafy tree crown, the bee's random loop, the hidden
// animals and the one tap voice a later one cuts.
#include <functional>
#include <string>
#include <vector>

#include "LayoutRow.h"
#include "StoryPage.h"
#include "TapChain.h"
#include "TapRule.h"
#include "engine/base/Geometry.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

class WindmillGarden : public StoryPage {
public:
    static constexpr int kTrack = 1;

    // The hidden animals' timings: they pop out fully visible, hold 2.5 s and fade out in 0.3 s;
    // the spider holds 3 s and its marker stays away 3.1 s; every delayed half comes 0.5 s later.
    static constexpr float kHiddenHold = 2.5f;
    static constexpr float kHiddenFadeOut = 0.3f;
    static constexpr float kSpiderHold = 3.0f;
    static constexpr float kSpiderMarkerHold = 3.1f;
    static constexpr float kDelayedHalf = 0.5f;
    // Out of its hole, a hidden animal stands this much higher.
    static constexpr engine::Vec2 kHiddenRise{0, 25};

    // A hidden animal behind its hint marker, as its page's tap chain tries it.
    struct HiddenAnimal {
        std::string animal;  // its row, and the tap target's name
        std::string marker;
        std::vector<std::string> out;  // the rows that come out, the animal among them, in order
        bool rises;                    // out of a hole: the animal stands kHiddenRise higher
        std::string speakKey;          // the delayed half's schedule key
    };

    // Fully visible at once, hold, fade out.
    static engine::FiniteTimeAction* popFor(float hold);
    // A hidden animal out of its hole: fully visible and up by `rise` at once, hold, back down
    // and fade out.
    static engine::FiniteTimeAction* riseFor(float hold, engine::Vec2 rise);
    // A hint marker: gone at once for `hold`, then back in the hidden animals' fade.
    static engine::FiniteTimeAction* markerAwayFor(float hold);
    // A tapped character stays busy (refusing taps) for the delayed half's lead-in, then for
    // the first animation named `animation`.
    static void busyThrough(engine::SkeletonAnimation* character, const std::string& animation);
    // While the animal and its marker are idle, a tap in the animal's box sends the marker away
    // and brings out the animal's rows for kHiddenHold; `speak`, the delayed half, follows.
    static TapRule hiddenAnimalTap(TableScreen& page, const HiddenAnimal& hidden, std::function<void()> speak);
    // The spider's tap: its sound, its marker away and the spider out for its hold.
    static void spiderPopsOut(engine::Node* marker, engine::Node* spider);

    // The sky, its two clouds and the page's background picture, in creation order.
    static std::vector<LayoutRow> skyRows(const std::string& backgroundFile);
    static void startClouds(engine::Sprite* cloud1, engine::Sprite* cloud2);
    // Four points anywhere on the page, x drawn before y, for the bee's loop of a visit.
    static std::vector<engine::Vec2> randomBeeLoop();
    static const std::vector<float>& beeLegSeconds();
    // Tried on every touch: a touch over both flowers opens both.
    static TapChain flowerTaps(engine::Sprite* flower1, engine::Sprite* flower2);
    // The wheel's sound outlasts its spin and keeps it busy for 2.08 s.
    static TapRule wheelTap(engine::Sprite* wheel);
    // Each accepted tap adds one more emitter to the page, where it stays.
    static TapRule treeCrownTap(engine::Node* page, engine::Sprite* tree, const engine::Rect& crown);

    unsigned getTapSoundId() const { return tapSoundId; }

protected:
    explicit WindmillGarden(int pageIndex) : StoryPage(pageIndex) {}

    void startClouds() { startClouds(sprite("cloud 1"), sprite("cloud 2")); }
    void addFlowerTaps() { addTaps(flowerTaps(sprite("flower 1"), sprite("flower 2"))); }
    // A character's answer: its voice cuts the last tap voice and becomes it, and it stays
    // busy through its animation.
    void speak(const std::string& character, const std::string& voice, const std::string& animation);
    void stopTapSound();

    unsigned tapSoundId = 0;
};
