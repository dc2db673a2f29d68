// The two timeline actions of the book: a picture swap and a sound with the length of its slot.
#include <functional>

#include "ImageChange.h"
#include "SoundAction.h"
#include "ToolkitTest.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"

using namespace engine;

namespace {

// Gives each test a sprite on the layer to run timelines on. The pictures and the calls recorded
// by the audio double then show what the actions did and when.
class TimelineActions : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The starting picture differs from pic_a.png and pic_b.png, so a swap that has not
        // happened yet can be told from one that has.
        sprite = Sprite::create("squirrel.png");
        layer->addChild(sprite);
    }

    // Steps until `done` holds, at most `limit` frames; the frames it took.
    int framesUntil(const std::function<bool()>& done, int limit = 600) {
        // Steps before it asks, so the result is at least 1 even if the condition already held. A
        // limit that runs out gives -1, which no expected frame count equals.
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (done()) return frame;
        }
        return -1;
    }

    Sprite* sprite = nullptr;
};

TEST_F(TimelineActions, TwoPictureSwapsShowAAtATenthAndBAtTwoTenths) {
    sprite->runAction(
        Sequence::create({ImageChange::create("pic_a.png", 0.1f), ImageChange::create("pic_b.png", 0.1f)}));
    // The swap comes at the end of its 0.1 s, which is 6 frames at 60 a second. The next count
    // begins where this one stopped, so pic_b.png also takes 6 and appears at 0.2 s.
    EXPECT_EQ(framesUntil([&] { return sprite->getFileName() == "pic_a.png"; }), 6);
    EXPECT_EQ(framesUntil([&] { return sprite->getFileName() == "pic_b.png"; }), 6);
    stepSeconds(1);
    EXPECT_EQ(sprite->getFileName(), "pic_b.png");  // the last picture stays
    EXPECT_EQ(sprite->getContentSize(), Size(20, 8));
}

// A way of stopping a running timeline, and the picture the sprite must have once the swap's time
// has passed.
struct StopCase {
    const char* what;
    std::function<void(Sprite*, Action*)> stop;
    const char* pictureAfterwards;
};

class StoppedPictureSwap : public TimelineActions, public ::testing::WithParamInterface<StopCase> {};

// Stopping the sequence by its pointer does not call off the pending swap, whereas stopAllActions
// on the sprite does. Code that must keep the old picture therefore needs the second form.
TEST_P(StoppedPictureSwap, HappensUnlessEveryActionOfTheSpriteIsStopped) {
    const StopCase c = GetParam();
    Action* timeline =
        sprite->runAction(Sequence::create({ImageChange::create("pic_a.png", 0.5f), DelayTime::create(1)}));
    stepSeconds(0.2);
    c.stop(sprite, timeline);
    // The total is now 0.45 s, short of the swap's 0.5 s, so neither case may have changed the
    // picture. The last 0.05 s reaches the moment itself.
    stepSeconds(0.25);
    EXPECT_EQ(sprite->getFileName(), "squirrel.png");
    stepSeconds(0.05);
    EXPECT_EQ(sprite->getFileName(), c.pictureAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedPictureSwap,
    ::testing::Values(StopCase{"sequence", [](Sprite* s, Action* a) { s->stopAction(a); }, "pic_a.png"},
                      StopCase{"every_action", [](Sprite* s, Action*) { s->stopAllActions(); }, "squirrel.png"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TimelineActions, SoundsOfASequenceFollowEachOtherSlotBySlot) {
    sprite->runAction(Sequence::create({SoundAction::create("Story6_Hugs_Stap_1.mp3", 1.02f, 0),
                                        SoundAction::create("Story6_Hugs_Stap_3.mp3", 1.3f, 0)}));
    // The first sound is played inside runAction: no frame has been stepped yet.
    ASSERT_EQ(playedFiles(), std::vector<std::string>{"Story6_Hugs_Stap_1.mp3"});
    const unsigned firstId = audio->calls().back().id;
    const int firstSlot = framesUntil([&] { return !callsNamed("stopEffect").empty(); });
    EXPECT_EQ(firstSlot, 62);  // 1.02 s ends within the 62nd frame
    // Play, stop, play: the second sound starts in the very frame that ends the first, and the
    // stop is recorded before the new play, so the two do not overlap.
    ASSERT_EQ(audio->calls().size(), 3u);
    EXPECT_EQ(audio->calls()[1].op, "stopEffect");
    EXPECT_EQ(audio->calls()[1].id, firstId);
    EXPECT_EQ(audio->calls()[2].file, "Story6_Hugs_Stap_3.mp3");
    const unsigned secondId = audio->calls()[2].id;
    // The slots add up to 1.02 + 1.3 = 2.32 s, or 139.2 frames, so the end falls in the 140th. As
    // 62 frames are already spent, 78 remain.
    EXPECT_EQ(framesUntil([&] { return callsNamed("stopEffect").size() == 2; }), 140 - 62);  // ends at 2.32 s
    EXPECT_EQ(callsNamed("stopEffect").back().id, secondId);
}

struct LoopCase {
    int flag;
    bool loops;
};

class SoundLoopFlag : public TimelineActions, public ::testing::WithParamInterface<LoopCase> {};

// The flag is an integer read as a truth value, so 2 and -1 loop just as 1 does. getIDD gives back
// the flag as it was passed, not reduced to 0 or 1.
TEST_P(SoundLoopFlag, AnyNonZeroFlagLoops) {
    const LoopCase c = GetParam();
    SoundAction* sound = SoundAction::create("Wheel Tap.mp3", 2.08f, c.flag);
    // The id stays 0 until the action starts; then it takes the id of the effect that was played.
    EXPECT_EQ(sound->getID(), 0u);
    sprite->runAction(sound);
    ASSERT_EQ(callsNamed("playEffect").size(), 1u);
    const auto play = callsNamed("playEffect").front();
    EXPECT_EQ(play.loop, c.loops);
    EXPECT_EQ(play.pitch, 1.0f);
    EXPECT_EQ(play.pan, 0.0f);
    EXPECT_EQ(play.gain, 1.0f);
    EXPECT_EQ(sound->getID(), play.id);
    EXPECT_EQ(sound->getIDD(), c.flag);
}

INSTANTIATE_TEST_SUITE_P(Flags, SoundLoopFlag,
                         ::testing::Values(LoopCase{0, false}, LoopCase{1, true}, LoopCase{2, true},
                                           LoopCase{-1, true}));

struct CutCase {
    const char* what;
    std::function<void(Sprite*, Action*)> stop;
};

class CutShortSound : public TimelineActions, public ::testing::WithParamInterface<CutCase> {};

// The sound here loops, so it would not fall silent by itself. Whichever way the action ends
// early, the effect it started has to be stopped along with it.
TEST_P(CutShortSound, StopsTheMomentItsActionIsStopped) {
    const CutCase c = GetParam();
    Action* timeline =
        sprite->runAction(Sequence::create({DelayTime::create(0.1), SoundAction::create("Wheel Tap.mp3", 2.08f, 1)}));
    // The delay of 0.1 s is over and the 2.08 s slot lasts until 2.18 s, so the cut comes while
    // the sound is playing.
    stepSeconds(0.5);
    ASSERT_EQ(callsNamed("playEffect").size(), 1u);
    const unsigned id = callsNamed("playEffect").front().id;
    ASSERT_TRUE(callsNamed("stopEffect").empty());
    c.stop(sprite, timeline);
    // No frame lies between the cut and this check: the stop has to happen within the call itself.
    ASSERT_EQ(callsNamed("stopEffect").size(), 1u);
    EXPECT_EQ(callsNamed("stopEffect").front().id, id);
    // Goes well past 2.18 s, where the slot would have ended, to show that the effect is not
    // stopped a second time.
    stepSeconds(3);
    EXPECT_EQ(callsNamed("stopEffect").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stops, CutShortSound,
                         ::testing::Values(CutCase{"sequence", [](Sprite* s, Action* a) { s->stopAction(a); }},
                                           CutCase{"every_action", [](Sprite* s, Action*) { s->stopAllActions(); }},
                                           CutCase{"node_removed", [](Sprite* s, Action*) { s->removeFromParent(); }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TimelineActions, CopiesPlayTheSameSound) {
    SoundAction* original = SoundAction::create("Wheel Tap.mp3", 0.5f, 1);
    // A sound has no backwards form, so reverse() is held to the same result as clone(): same
    // file, duration and loop flag.
    for (Action* copy : {static_cast<Action*>(original->clone()), static_cast<Action*>(original->reverse())}) {
        // Clearing the recorded calls lets each copy be counted from zero.
        audio->clearCalls();
        auto* sound = static_cast<SoundAction*>(copy);
        EXPECT_EQ(sound->getDuration(), original->getDuration());
        sprite->runAction(sound);
        ASSERT_EQ(callsNamed("playEffect").size(), 1u);
        EXPECT_EQ(callsNamed("playEffect").front().file, "Wheel Tap.mp3");
        EXPECT_TRUE(callsNamed("playEffect").front().loop);
    }
}

}  // namespace
