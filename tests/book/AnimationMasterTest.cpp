// The character controller frame by frame: idle order, taps, the busy delay, voice lines and
// what silences them, hiding, the scripted sequence, slots and touches.
#include <functional>
#include <memory>
#include <utility>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "ToolkitTest.h"
#include "engine/base/Random.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/TrackEntry.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

// The order matters: the tests work out from these lengths which animation is current at a given
// frame. In one cycle "Idle" starts at frame 0, "Idle_EB" at 30, "Laugh" at 45 and "Lipsing" at
// 75.
const Names kIdle{"Idle", "Idle_EB", "Laugh", "Lipsing"};  // 0.5, 0.25, 0.5, 0.25 s
const Names kTaps{"Tap_1", "Tap_2", "Tap_3", "Tap_4"};     // 0.5, 0.75, 1.0, 1.25 s
// 0.5 + 0.25 + 0.5 + 0.25 s is 1.5 s, which is 90 frames at 60 a second.
constexpr int kIdleCycleFrames = 90;
constexpr int kStartFrames = 30;  // "Start", the first (looping) animation, is 0.5 s

// Pads numbers below ten to two digits, so 15 entries run from "S00" to "S14"; a count of 0 gives
// an empty list.
Names sequenceNames(int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back((i < 10 ? "S0" : "S") + std::to_string(i));
    return names;
}

// Test names built from parameters may not hold spaces or hyphens, so both become underscores:
// "tag 8888" turns into "tag_8888".
std::string caseName(const char* what) {
    std::string name = what;
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name;
}

class AnimationMasterTest : public ToolkitTest {
protected:
    // The character comes with "Start" looping and a voice prefix but without idle, tap or
    // sequence lists; a test adds those it needs before it steps.
    AnimationMaster* makeSquirrel(const std::string& voicePrefix = "Story1_") {
        AnimationMaster* master = AnimationMaster::create();
        layer->addChild(master);
        master->createMasterAnimation("squirrel.json", "squirrel.atlas", Vec2(300, 400), 1, 1, "Start");
        master->setSoundPrefix(voicePrefix);
        return master;
    }

    // Null when nothing plays on the controller's track, which is what a sequence without a usable
    // tail leaves behind; check it before use.
    static const TrackEntry* entry(AnimationMaster* master) {
        return master->getAnimation()->getCurrent(AnimationMaster::kTrack);
    }

    // Gives an empty name for an empty track, so a comparison fails cleanly instead of reading
    // through null.
    static std::string current(AnimationMaster* master) {
        const TrackEntry* e = entry(master);
        return e ? e->getAnimation()->getName() : "";
    }

    // Steps `frames` frames; the animations in the order they became current (the one
    // current at the call first).
    Names playOrder(AnimationMaster* master, int frames) {
        Names order;
        const TrackEntry* last = nullptr;
        float lastTime = 0;
        auto note = [&] {
            const TrackEntry* e = entry(master);
            // Another entry, or a track time that went backwards, counts as a new start. Comparing
            // names would miss an animation that follows itself, such as "Tap_2" after "Tap_2". An
            // empty track adds nothing.
            if (e && (e != last || e->getTrackTime() < lastTime)) order.push_back(e->getAnimation()->getName());
            last = e;
            lastTime = e ? e->getTrackTime() : 0;
        };
        // Noted once before any step, so the animation already playing heads the list.
        note();
        for (int frame = 0; frame < frames; ++frame) {
            step();
            note();
        }
        return order;
    }

    // Frames until the skeleton runs no action (its busy delay is over).
    int framesWhileBusy(AnimationMaster* master, int limit = 600) {
        // The check comes before the step, so a skeleton that is already free gives 0 and the
        // count holds just the steps taken here. A delay that outlasts the limit gives -1, which
        // no expected count equals.
        for (int frame = 0; frame < limit; ++frame) {
            if (master->getAnimation()->getNumberOfRunningActions() == 0) return frame;
            step();
        }
        return -1;
    }

    // Replaces the random source with one that hands out these values in order. Call it right
    // before the tap it is meant for, so that no earlier draw uses them up.
    static void drawNext(std::initializer_list<std::uint32_t> values) {
        RandomSource::install(std::make_shared<ScriptedRandom>(values));
    }
};

TEST_F(AnimationMasterTest, CreationBuildsTheCharacterAndItsVoiceHolder) {
    // Switched off first, so that the check after create() proves that creating a controller turns
    // the voices back on.
    isEnabledAnimationSound = false;
    AnimationMaster* master = AnimationMaster::create();
    EXPECT_TRUE(isEnabledAnimationSound);
    layer->addChild(master);
    master->createMasterAnimation("squirrel.json", "squirrel.atlas", Vec2(300, 400), -0.5f, 0.5f, "Start");
    SkeletonAnimation* skeleton = master->getAnimation();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), master);
    EXPECT_EQ(skeleton->getLocalZOrder(), 0);
    EXPECT_EQ(skeleton->getPosition(), Vec2(300, 400));
    EXPECT_EQ(master->getPosition(), Vec2(300, 400));
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(skeleton->getScaleY(), 0.5f);
    ASSERT_NE(entry(master), nullptr);
    EXPECT_EQ(current(master), "Start");
    EXPECT_TRUE(entry(master)->getLoop());
    Node* holder = skeleton->getChildByTag(AnimationMaster::kVoiceHolderTag);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, master->getVoiceHolder());
    EXPECT_EQ(holder->getLocalZOrder(), -1);
    // Moving the controller has to carry over to the skeleton, which reports the very same
    // position and not an offset from its parent.
    master->setPosition(Vec2(10, 20));
    EXPECT_EQ(skeleton->getPosition(), Vec2(10, 20));
}

TEST_F(AnimationMasterTest, IdleListLoopsInOrderAfterTheFirstAnimationPlayedOnce) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    // One frame short of the end of "Start", to show that the idle list waits for the running
    // animation to finish.
    step(kStartFrames - 1);
    EXPECT_EQ(current(master), "Start");
    // 1 + 180 - 10 = 171 frames: one ends "Start", the other 170 stop ten short of two full
    // cycles. The second "Lipsing" starts at 165, so it is the last one seen.
    const Names order = playOrder(master, 1 + 2 * kIdleCycleFrames - 10);
    EXPECT_EQ(order, (Names{"Start", "Idle", "Idle_EB", "Laugh", "Lipsing", "Idle", "Idle_EB", "Laugh", "Lipsing"}));
}

TEST_F(AnimationMasterTest, ChangedIdleListTakesOverAtTheNextRefill) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    // Ten frames into the first "Idle", with 80 frames of the old list still to play.
    step(kStartFrames + 10);
    master->ChangeIdleAnimation({"Tap_2"});
    EXPECT_EQ(master->getIdleAnimation(), Names{"Tap_2"});
    // 145 frames: the old list ends after 80, "Tap_2" starts there and again 45 frames later at
    // 125, and a third start at 170 lies beyond the end.
    const Names order = playOrder(master, 50 + 2 * 45 + 5);
    EXPECT_EQ(order, (Names{"Idle", "Idle_EB", "Laugh", "Lipsing", "Tap_2", "Tap_2"}));
}

// A raw random value with the tap animation it must pick; the length is in frames, so 0.75 s is
// 45.
struct TapCase {
    std::uint32_t draw;
    const char* played;
    int frames;  // its length
};

class TapDraw : public AnimationMasterTest, public ::testing::WithParamInterface<TapCase> {};

// A tap drops what is left of the idle list: "Idle" is cut 20 frames in, and after the tap
// animation the list begins again at "Idle" instead of going on with "Idle_EB".
TEST_P(TapDraw, CutsInAndRestartsTheIdleList) {
    const TapCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    master->AddTapAnimation(kTaps);
    step(kStartFrames + 20);  // in the middle of "Idle"
    drawNext({c.draw});
    master->TappedAnimaiton();
    step();
    EXPECT_EQ(current(master), c.played);
    EXPECT_LT(entry(master)->getTrackTime(), kFrame / 2);  // cut in at once, from its start
    // Forty frames past the tap animation lie inside "Idle_EB", which runs from 30 to 45 after it,
    // so "Laugh" has not started yet.
    const Names order = playOrder(master, c.frames + 40);
    EXPECT_EQ(order, (Names{c.played, "Idle", "Idle_EB"}));
}

// The pick is the unsigned remainder by the four entries: 6 gives 2, "Tap_3", and 0xFFFFFFFF gives
// 3, "Tap_4". The values with the top bit set would give a negative index if they were taken as
// signed.
INSTANTIATE_TEST_SUITE_P(Draws, TapDraw,
                         ::testing::Values(TapCase{0, "Tap_1", 30}, TapCase{1, "Tap_2", 45}, TapCase{2, "Tap_3", 60},
                                           TapCase{3, "Tap_4", 75}, TapCase{6, "Tap_3", 60},
                                           TapCase{0x80000001u, "Tap_2", 45}, TapCase{0xFFFFFFFFu, "Tap_4", 75}),
                         [](const auto& info) { return "draw_" + std::to_string(info.param.draw); });

TEST_F(AnimationMasterTest, BusyDelayIgnoresTapsAndLastsAsLongAsThePreviousTapAnimation) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    master->AddTapAnimation(kTaps);
    step(10);
    // One value for each accepted tap: 3 picks "Tap_4" and 0 picks "Tap_1". The ignored tap in
    // between must not use up the 0.
    drawNext({3, 0});
    master->TappedAnimaiton();  // nothing drawn yet: the delay is as long as "Tap_1"
    step(15);
    EXPECT_EQ(current(master), "Tap_4");
    master->TappedAnimaiton();  // ignored
    step();
    EXPECT_EQ(current(master), "Tap_4");
    // Sixteen steps after the tap the animation is still the same run; had the second tap
    // restarted it, its time would be close to zero.
    EXPECT_GT(entry(master)->getTrackTime(), 14 * kFrame);
    // The delay is the 30 frames of "Tap_1", although "Tap_4" is playing; 16 of them have passed,
    // so 14 remain.
    EXPECT_EQ(framesWhileBusy(master), 30 - 16);

    master->TappedAnimaiton();  // accepted: as long as "Tap_4", the one drawn last
    step();
    EXPECT_EQ(current(master), "Tap_1");
    // Now the delay follows "Tap_4", 1.25 s or 75 frames, and one step of it is already taken.
    EXPECT_EQ(framesWhileBusy(master), 75 - 1);
}

// With an empty list a tap must neither restart "Start" nor begin a busy delay, hence the checks
// on track time and on running actions.
TEST_F(AnimationMasterTest, TapWithoutTapAnimationsDoesNothing) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    master->AddTapAnimation({});
    step(10);
    master->TappedAnimaiton();
    step();
    EXPECT_EQ(current(master), "Start");
    EXPECT_GT(entry(master)->getTrackTime(), 10 * kFrame);
    EXPECT_EQ(master->getAnimation()->getNumberOfRunningActions(), 0u);
}

// Start plus two idle cycles makes 210 frames. Each effect is paired with the animation current in
// the frame that played it, and its track time must be under one and a half frames, so that voice
// and movement begin together.
TEST_F(AnimationMasterTest, AnimationsWithAVoiceFileSpeakWhenTheyBecomeCurrent) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    std::vector<std::pair<std::string, std::string>> spoken;  // (file, animation current then)
    for (int frame = 0; frame < kStartFrames + 2 * kIdleCycleFrames; ++frame) {
        // The size is taken before the step, so the loop below sees just the calls made in this
        // one frame.
        const std::size_t before = audio->calls().size();
        step();
        for (std::size_t i = before; i < audio->calls().size(); ++i) {
            const auto& call = audio->calls()[i];
            if (call.op != "playEffect") continue;
            spoken.emplace_back(call.file, current(master));
            EXPECT_LT(entry(master)->getTrackTime(), 1.5 * kFrame) << call.file;
            EXPECT_FALSE(call.loop);
            EXPECT_EQ(call.gain, 1.0f);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Story1_Start.mp3", "Start"}, {"Story1_Laugh.mp3", "Laugh"}, {"Story1_Laugh.mp3", "Laugh"}};
    EXPECT_EQ(spoken, expected);  // "Idle", "Idle_EB" and "Lipsing" have no file
}

TEST_F(AnimationMasterTest, TapAnimationCutsTheLineShortAndSpeaksAtOnce) {
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    master->AddTapAnimation(kTaps);
    step(10);  // "Start" is speaking its 0.5 s line
    // Checked fatally, because front() on the next line needs at least one call.
    ASSERT_EQ(playedFiles(), Names{"Story1_Start.mp3"});
    const unsigned startLine = callsNamed("playEffect").front().id;
    drawNext({1});
    master->TappedAnimaiton();
    step();
    EXPECT_EQ(current(master), "Tap_2");
    EXPECT_EQ(playedFiles(), (Names{"Story1_Start.mp3", "Story1_Tap_2.mp3"}));
    ASSERT_EQ(callsNamed("stopEffect").size(), 1u);
    // The id shows that the stopped effect is the line of "Start" and not the one the tap has just
    // begun.
    EXPECT_EQ(callsNamed("stopEffect").front().id, startLine);
}

// "Start" and its line both last 0.5 s, so three seconds hold six lines, with none overlapping and
// no stop needed.
TEST_F(AnimationMasterTest, RepeatingAnimationSpeaksAgainOnceItsLineIsOver) {
    AnimationMaster* master = makeSquirrel();
    master->AddTapAnimation(kTaps);  // feeds the track with nothing: "Start" keeps looping
    stepSeconds(3);
    EXPECT_EQ(current(master), "Start");
    EXPECT_EQ(playedFiles(), Names(6, "Story1_Start.mp3"));
}

// Two seconds are "Start" plus one whole idle cycle, all without files for this prefix. After the
// change the next cycle speaks once, at "Laugh", so a new prefix also holds for animations already
// set up.
TEST_F(AnimationMasterTest, PrefixWithoutFilesStaysSilent) {
    AnimationMaster* master = makeSquirrel("Story9_");
    master->AddIdleAnimation(kIdle);
    stepSeconds(2);
    EXPECT_TRUE(playedFiles().empty());
    master->setSoundPrefix("Story1_");
    step(kIdleCycleFrames);
    EXPECT_EQ(playedFiles(), Names{"Story1_Laugh.mp3"});
}

// Two steps that undo each other, both given the screen layer the controller stands on.
struct SilenceCase {
    const char* what;
    std::function<void(Layer* screen)> silence;
    std::function<void(Layer* screen)> lift;
};

class VoiceSilence : public AnimationMasterTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(VoiceSilence, KeepsNewLinesBackUntilLifted) {
    const SilenceCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    c.silence(layer);
    // 80 frames: 30 of "Start", 30 of "Idle", 15 of "Idle_EB" and 5 of "Laugh". Silence began
    // before the first step, so even the line of "Start" must be missing.
    step(kStartFrames + 30 + 15 + 5);
    EXPECT_EQ(current(master), "Laugh");  // the animations go on
    EXPECT_TRUE(playedFiles().empty());
    c.lift(layer);
    step();
    EXPECT_EQ(playedFiles(), Names{"Story1_Laugh.mp3"});  // at once, mid-animation
}

// The two tag cases add a bare node to the screen: its tag alone silences the voices, and removing
// it lifts the silence. In the switch case create() turns the voices on by itself, so the stop has
// to come after it.
INSTANTIATE_TEST_SUITE_P(
    Silencers, VoiceSilence,
    ::testing::Values(
        // Any controller's switch silences them all.
        SilenceCase{"switch", [](Layer*) { AnimationMaster::create()->StopAllAnimationSound(); },
                    [](Layer*) { AnimationMaster::create()->StartAllAnimationSound(); }},
        SilenceCase{"language popup",
                    [](Layer* screen) { screen->addChild(Node::create(), 50, AnimationMaster::kLanguagePopupTag); },
                    [](Layer* screen) { screen->removeChildByTag(AnimationMaster::kLanguagePopupTag); }},
        SilenceCase{"tag 8888",
                    [](Layer* screen) { screen->addChild(Node::create(), 0, AnimationMaster::kSilencingTag); },
                    [](Layer* screen) { screen->removeChildByTag(AnimationMaster::kSilencingTag); }}),
    [](const auto& info) { return caseName(info.param.what); });

struct HideCase {
    const char* what;
    std::function<void(AnimationMaster*)> hide;
};

class Hiding : public AnimationMasterTest, public ::testing::WithParamInterface<HideCase> {};

// Five frames in, the 0.5 s line of "Start" is still sounding. Hiding must stop that very line,
// leave nothing running on the voice holder, and bring neither a new line nor a second stop during
// a whole idle cycle.
TEST_P(Hiding, StopsTheCurrentLineAtOnce) {
    const HideCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    master->AddIdleAnimation(kIdle);
    step(5);
    ASSERT_EQ(playedFiles(), Names{"Story1_Start.mp3"});
    const unsigned line = callsNamed("playEffect").front().id;
    c.hide(master);
    step();
    ASSERT_EQ(callsNamed("stopEffect").size(), 1u);
    EXPECT_EQ(callsNamed("stopEffect").front().id, line);
    EXPECT_EQ(master->getVoiceHolder()->getNumberOfRunningActions(), 0u);
    step(kIdleCycleFrames);
    EXPECT_EQ(playedFiles().size(), 1u);  // no new line while hidden
    EXPECT_EQ(callsNamed("stopEffect").size(), 1u);
}

// Hiding either node is enough; the other one stays visible in both cases.
INSTANTIATE_TEST_SUITE_P(Targets, Hiding,
                         ::testing::Values(HideCase{"controller", [](AnimationMaster* m) { m->setVisible(false); }},
                                           HideCase{"skeleton",
                                                    [](AnimationMaster* m) { m->getAnimation()->setVisible(false); }}),
                         [](const auto& info) { return std::string(info.param.what); });

// `loopCount` is how many entries at the end of the list repeat, not an index, despite the
// setter's name; `startIndex` is where the first pass begins.
struct SequenceCase {
    const char* what;
    int loopCount;
    unsigned startIndex;
    Names expected;
};

class SequenceMode : public AnimationMasterTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceMode, PlaysTheHeadOnceAndLoopsTheTail) {
    const SequenceCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    master->AddSequenceAnimation(sequenceNames(15));
    master->setLastIndexCryingAnimation(c.loopCount);
    master->EnabledSequence(true, c.startIndex);
    // An entry lasts 15 frames, so stopping 5 short ends inside the last expected one. "Start" is
    // not in the order: switching the sequence on takes it off the track at once.
    const Names order = playOrder(master, int(c.expected.size()) * 15 - 5);
    EXPECT_EQ(order, c.expected);
}

Names concat(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Entries `from` to `to` of the 15-entry sequence, both included.
Names range(int from, int to) {
    const Names all = sequenceNames(15);
    return Names(all.begin() + from, all.begin() + to + 1);
}

// The tail begins at 15 - loopCount: 11 gives entry 4, 15 gives 0, and 1 gives 14. From start
// index 2 the pass runs 2 to 14 and then returns to 4, not to 2; index 99 is past the list, so
// play begins with the tail.
INSTANTIATE_TEST_SUITE_P(
    Tails, SequenceMode,
    ::testing::Values(SequenceCase{"eleven of fifteen", 11, 0, concat({range(0, 14), range(4, 14), range(4, 5)})},
                      SequenceCase{"all fifteen", 15, 0, concat({range(0, 14), range(0, 2)})},
                      SequenceCase{"last one", 1, 0, concat({range(0, 14), range(14, 14), range(14, 14)})},
                      SequenceCase{"start inside the head", 11, 2, concat({range(2, 14), range(4, 6)})},
                      SequenceCase{"start past the end", 11, 99, concat({range(4, 14), range(4, 6)})}),
    [](const auto& info) { return caseName(info.param.what); });

struct NoLoopCase {
    const char* what;
    int entries;
    int loopCount;
};

class SequenceWithoutALoop : public AnimationMasterTest, public ::testing::WithParamInterface<NoLoopCase> {};

// A tail must have at least one entry and no more than the list holds. Otherwise the track ends up
// empty: even the looping "Start" is gone, not left playing.
TEST_P(SequenceWithoutALoop, QueuesNothing) {
    const NoLoopCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    master->ChangeSequenceAnimation(sequenceNames(c.entries));
    master->setLastIndexCryingAnimation(c.loopCount);
    master->EnabledSequence(true, 0);
    step(60);
    EXPECT_EQ(entry(master), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, SequenceWithoutALoop,
                         ::testing::Values(NoLoopCase{"tail_longer_than_the_list", 15, 16},
                                           NoLoopCase{"empty_list", 0, 11}, NoLoopCase{"no_tail", 15, 0},
                                           NoLoopCase{"negative_tail", 15, -3}),
                         [](const auto& info) { return std::string(info.param.what); });

// The state expected after `apply`: one alpha per slot, a line the log must contain (null skips
// that check), and whether the voices are switched on.
struct SlotCase {
    const char* what;
    std::function<void(AnimationMaster*)> apply;
    std::vector<float> alphas;  // body, R_Hand, shadow, table
    const char* logLine;
    bool voices;
};

class Slots : public AnimationMasterTest, public ::testing::WithParamInterface<SlotCase> {};

// All four slots are compared, so an operation that touches a slot it should leave alone fails
// too.
TEST_P(Slots, ShowAndHideByName) {
    const SlotCase c = GetParam();
    AnimationMaster* master = makeSquirrel();
    c.apply(master);
    std::vector<float> alphas;
    for (const char* slot : {"body", "R_Hand", "shadow", "table"})
        alphas.push_back(master->getAnimation()->findSlot(slot)->getAlpha());
    EXPECT_EQ(alphas, c.alphas);
    if (c.logLine) {
        EXPECT_TRUE(logs->contains(c.logLine)) << c.logLine;
    }
    EXPECT_EQ(isEnabledAnimationSound, c.voices);
}

// By part of the name, "a" is found in "R_Hand", "shadow" and "table" but not in "body", which
// gives 1, 0, 0, 0. By exact name, "R_Han" matches nothing, and the miss is logged. Hiding the
// whole character also turns the voices off, and showing it turns them back on.
INSTANTIATE_TEST_SUITE_P(Operations, Slots,
                         ::testing::Values(SlotCase{"hide one",
                                                    [](AnimationMaster* m) { m->HideSlots("R_Hand"); },
                                                    {1, 0, 1, 1},
                                                    "Hide Slot Succuessfully:::R_Hand",
                                                    true},
                                           SlotCase{"hide by exact name only",
                                                    [](AnimationMaster* m) { m->HideSlots("R_Han"); },
                                                    {1, 1, 1, 1},
                                                    "Failed to Hide Slot :::R_Han",
                                                    true},
                                           SlotCase{"show a missing one",
                                                    [](AnimationMaster* m) { m->ShowSlots("nope"); },
                                                    {1, 1, 1, 1},
                                                    "Failed to Show Slot Succuessfully:::nope",
                                                    true},
                                           SlotCase{"hide by part of the name",
                                                    [](AnimationMaster* m) { m->HideSlotSubStr("a"); },
                                                    {1, 0, 0, 0},
                                                    nullptr,
                                                    true},
                                           SlotCase{"hide the character but its right hand",
                                                    [](AnimationMaster* m) { m->HideCharacter(); },
                                                    {0, 1, 0, 0},
                                                    nullptr,
                                                    false},
                                           SlotCase{"show the character but table and shadow",
                                                    [](AnimationMaster* m) {
                                                        // Hidden first, so that showing has something to
                                                        // bring back: the body goes from 0 to 1 and the
                                                        // voices from off to on.
                                                        m->HideCharacter();
                                                        m->ShowCharacter();
                                                    },
                                                    {1, 1, 0, 0},
                                                    "Hide Slot Succuessfully:::shadow",
                                                    true}),
                         [](const auto& info) { return caseName(info.param.what); });

TEST_F(AnimationMasterTest, TouchesReachTheScreenBelowTheController) {
    int screenTouches = 0;
    auto* screenListener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one go, as the raised count is above zero and the result
    // therefore true.
    screenListener->onTouchBegan = [&screenTouches](Touch*, Event*) { return ++screenTouches > 0; };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(screenListener, layer);
    Node* group = Node::create();
    // The offset parent puts the controller deeper in the tree than the screen's own listener and
    // away from the origin.
    group->setPosition(100, 50);
    layer->addChild(group);
    AnimationMaster* master = AnimationMaster::create();
    group->addChild(master);
    master->createMasterAnimation("squirrel.json", "squirrel.atlas", Vec2(300, 400), 1, 1, "Start");
    tap(Vec2(150, 80));
    // Exactly one: the controller, added above the screen, neither swallows the touch nor lets it
    // arrive twice.
    EXPECT_EQ(screenTouches, 1);
}

}  // namespace
