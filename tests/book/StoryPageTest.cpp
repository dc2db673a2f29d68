// What every page shares: the entry steps, the back key, the interstitial on page 0, the
// page music, and the character chatter with its weights and voice rules.
#include <gtest/gtest.h>

#include <map>

#include "AppGlobals.h"
#include "CharacterChatter.h"
#include "CommonClass.h"
#include "Levelscreen.h"
#include "PageTest.h"
#include "Story1.h"
#include "TextView.h"
#include "Toolkit.h"
#include "engine/base/Random.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::SkeletonAnimation;

namespace {

// Follows the chain behind the current entry on track 1 and leaves the current one out. An empty
// result means that nothing is queued or the track is idle.
std::vector<std::string> queuedNames(SkeletonAnimation* character) {
    std::vector<std::string> names;
    engine::TrackEntry* entry = character->getCurrent(1);
    for (entry = entry ? entry->getNext() : nullptr; entry; entry = entry->getNext())
        names.push_back(entry->getAnimation()->getName());
    return names;
}

struct EntryCase {
    const char* className;
    // Stored as a function so that the scene is created inside the test, not while the table is
    // being set up.
    std::function<engine::Scene*()> createScene;
    int pageIndex;
    const char* screenName;
    // In both rows the popup lies below the common overlay: 5 under 20 and 100 under 200.
    int textViewZ;
    int commonClassZ;
    // The screen that the back key leads to from this page.
    const char* backTo;
};

const EntryCase kEntryCases[] = {
    {"Levelscreen", [] { return Levelscreen::createScene(); }, 0, "brindlewick : Levelscreen", 5, 20, "Mainscreen"},
    {"Story1", [] { return Story1::createScene(); }, 1, "Marrowfen : Story1", 100, 200, "Levelscreen"},
};

// Both pages go through the same tests, so a difference between them belongs in the table and not
// in the test bodies.
class PageEntryTest : public PageTest, public ::testing::WithParamInterface<EntryCase> {};

}  // namespace

TEST_P(PageEntryTest, BuildsThePopupAndTheOverlayInOrder) {
    const EntryCase& c = GetParam();
    // A value that neither row expects, so the check below proves that the page sets its own
    // index.
    SelectedStory = 6;
    enter(c.createScene);

    EXPECT_EQ(runningScreenName(), c.className);
    EXPECT_EQ(SelectedStory, c.pageIndex);
    // The order counts as well: the page reports its screen before the overlay reports its own.
    EXPECT_EQ(screensSent(), (std::vector<std::string>{c.screenName, "Quillbarrow : CommonClass"}));
    // These are lower bounds, so further calls to the host do not break the test.
    EXPECT_GE(hostCalls("mainScreenFalse"), 2u);
    EXPECT_GE(hostCalls("hideMore"), 2u);
    TextView* popup = page->getTextView();
    ASSERT_NE(popup, nullptr);
    // The popup has to be reachable by its tag too, and must be the very same object.
    EXPECT_EQ(page->getChildByTag(TextView::kTag), popup);
    EXPECT_EQ(popup->getLocalZOrder(), c.textViewZ);
    EXPECT_EQ(page->getCommonClass()->getLocalZOrder(), c.commonClassZ);
    // The popup's narration starts 1 s after entry.
    stepSeconds(0.95);
    EXPECT_EQ(played(popup->getNarrationFile()), 0u);
    // The checks stand at 0.95 s and 1.05 s, on either side of the one second.
    stepSeconds(0.1);
    EXPECT_EQ(played(popup->getNarrationFile()), 1u);
}

TEST_P(PageEntryTest, TheBackKeyWorksOnlyFromOneSecondAfterEntry) {
    const EntryCase& c = GetParam();
    enter(c.createScene);

    stepSeconds(0.9);
    // This press comes at 0.9 s and is dropped, not saved up: the later press at 1.05 s leads to a
    // single transition.
    keyBack();
    step();
    EXPECT_EQ(transitions(), 0u);

    stepSeconds(0.15);
    // Set by hand, since otherwise the check that leaving clears it could pass without anything
    // having happened.
    isMainScreen = true;
    // Drops what was recorded so far, including the stop that page 0 gives its music at one
    // second, so the counts below cover the leaving alone.
    audio->clearCalls();
    keyBack();
    step();
    EXPECT_EQ(transitions(), 1u);
    // Leaving silences the effects but does not touch the music.
    EXPECT_EQ(calls("stopAllEffects"), 1u);
    EXPECT_EQ(calls("stopBackgroundMusic"), 0u);
    // Page 0 clears the flag on its way out (page 0 itself clears it when a later page returns).
    EXPECT_FALSE(isMainScreen);
    finishTransition();
    EXPECT_EQ(runningScreenName(), c.backTo);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.className); });

TEST_F(PageTest, EnteringPageZeroClearsTheMainScreenFlag) {
    isMainScreen = true;
    enterPage<Levelscreen>();
    EXPECT_FALSE(isMainScreen);
}

// What the page scheduled dies with the back key, also while the transition still shows it.
TEST_F(PageTest, TheBackKeyCancelsThePagesPendingHalves) {
    enterPage<Levelscreen>();
    stepSeconds(1.1);
    tapNode(page->node("snake"));
    // The key follows the tap at once, while the tap's delayed part is still pending. The 1.5 s
    // afterwards would be time enough for the sound to come if it had not been cancelled.
    keyBack();
    stepSeconds(1.5);

    EXPECT_EQ(played("Sneke_Tap.mp3"), 0u);
}

TEST_F(PageTest, EveryEntryToPageZeroAsksForOneInterstitialAfterASecond) {
    launch();
    // Counting from 1 makes entry - 1 the number of earlier visits, which is the count expected
    // before the second is up.
    for (std::size_t entry = 1; entry <= 3; ++entry) {
        runScene(Levelscreen::createScene());
        stepSeconds(0.95);
        EXPECT_EQ(hostCalls("showInterstitialAd"), entry - 1);
        stepSeconds(0.1);
        EXPECT_EQ(hostCalls("showInterstitialAd"), entry);
        // Three more seconds on the page would bring out a repeated request, which the next pass
        // or the final check would then notice.
        stepSeconds(3);
    }
    runScene(Story1::createScene());
    stepSeconds(3);
    // Page 1 adds no request, so the count stays at the three visits to page 0.
    EXPECT_EQ(hostCalls("showInterstitialAd"), 3u);
}

TEST_F(PageTest, PageZeroRestartsItsMusicAfterASecondAndPageOneLeavesItPlaying) {
    enterPage<Levelscreen>();
    stepSeconds(0.95);
    EXPECT_EQ(calls("playBackgroundMusic"), 0u);
    stepSeconds(0.1);

    std::vector<engine::RecordingAudioEngine::Call> music;
    // Picks out starts and stops of the music in their order, which plain counts could not show.
    for (const auto& call : audio->calls())
        if (call.op.find("BackgroundMusic") != std::string::npos) music.push_back(call);
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].op, "stopBackgroundMusic");
    // The stop keeps the data loaded, as the same track is started again right after it.
    EXPECT_FALSE(music[0].releaseData);
    EXPECT_EQ(music[1].op, "playBackgroundMusic");
    EXPECT_EQ(music[1].file, "levelscreenmusic.mp3");
    EXPECT_TRUE(music[1].loop);

    audio->clearCalls();
    runScene(Story1::createScene());
    stepSeconds(3);
    // Counts cannot be negative, so a sum of 0 means neither a start nor a stop.
    EXPECT_EQ(calls("playBackgroundMusic") + calls("stopBackgroundMusic"), 0u);
}

namespace {

struct DrawCase {
    // The index is the draw modulo 14: 14 wraps to 0, "Idle", and 4294967295 leaves 3, "Tap_1".
    // Taken as a signed -1, the largest draw would give a negative remainder.
    std::uint32_t draw;
    const char* queued;
};

// Unsigned modulo over the 14 names: the largest draw is not a negative index.
const DrawCase kDrawCases[] = {{0, "Idle"},  {1, "Idle_EB"}, {2, "Lipsing"}, {3, "Tap_1"},
                               {4, "Laugh"}, {13, "Tap_4"},  {14, "Idle"},   {4294967295u, "Tap_1"}};

class ChatterDrawTest : public PageTest, public ::testing::WithParamInterface<DrawCase> {};

}  // namespace

TEST_P(ChatterDrawTest, QueuesTheDrawnNameAndThenIdle) {
    // Installed before the page is entered, so that the chatter's first draw already comes from
    // the script.
    engine::RandomSource::install(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{GetParam().draw}));
    enterPage<Levelscreen>();
    step();  // the page's schedules run from its first frame in the running scene
    auto* squirrel = page->nodeAs<SkeletonAnimation>("squirrel");

    // The draw does not interrupt the running "Idle"; the drawn name waits behind it, followed by
    // another "Idle".
    EXPECT_EQ(currentName(squirrel), "Idle");
    EXPECT_EQ(queuedNames(squirrel), (std::vector<std::string>{GetParam().queued, "Idle"}));
}

INSTANTIATE_TEST_SUITE_P(Draws, ChatterDrawTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return "Draw" + std::to_string(info.param.draw); });

namespace {

// Puts the squirrel on a bare stage without a page, so the chatter moves only when a test calls
// it, frame by frame.
class ChatterTest : public PageTest {
protected:
    // The animation goes on track 1, which is the one the name helpers read. The scene owns the
    // squirrel, so the returned pointer is good while that scene lives.
    SkeletonAnimation* stageSquirrel() {
        launch();
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* stage = engine::Layer::create();
        scene->addChild(stage);
        SkeletonAnimation* squirrel =
            createSkeletonAnimation(stage, "Squirrel 2.json", "Squirrel 2.atlas", 0.9f, {200, 200}, 2);
        squirrel->setAnimation(1, "Idle", true);
        runScene(scene);
        return squirrel;
    }
    // Frames of chatter until the animation on track 1 changes.
    std::string chatterToNextAnimation(CharacterChatter& chatter, SkeletonAnimation* squirrel) {
        const std::string before = currentName(squirrel);
        // The limit of 600 frames ends the loop if the animation never changes. The old name is
        // then returned, and the caller's comparison fails instead of the test hanging. An
        // animation that follows itself counts as no change.
        for (int frame = 0; frame < 600 && currentName(squirrel) == before; ++frame) {
            chatter.randomAnimation();
            step();
        }
        // The loop ends right after the step that changed the animation, before the chatter has
        // seen it. This extra call lets it speak the line, so that callers can count sounds at
        // once.
        chatter.randomAnimation();
        return currentName(squirrel);
    }
};

}  // namespace

TEST_F(ChatterTest, DrawsIdleFourTimesInFourteenIdleEbThreeAndLaughTwo) {
    SkeletonAnimation* squirrel = stageSquirrel();
    auto draws = std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{});
    // Pushes 0, 15, 30 and so on up to 195. Each remainder from 0 to 13 comes up exactly once, and
    // most values are above 13, so the modulo really has to work.
    for (std::uint32_t residue = 0; residue < 14; ++residue) draws->push(residue + 14 * residue);
    engine::RandomSource::install(draws);
    CharacterChatter chatter(squirrel, GardenPage::squirrelChatter(), {"Story1_%s.mp3", true, false, "Idle"});

    std::map<std::string, int> drawn;
    for (int draw = 0; draw < 14; ++draw) {
        // With the track empty the chatter draws anew, and the drawn animation becomes the current
        // one at once instead of waiting in the queue.
        squirrel->clearTracks();
        chatter.randomAnimation();
        ++drawn[currentName(squirrel)];
    }

    // As each index is drawn once, the counts are the weights in the name list: 4 + 3 + 2 and five
    // single ones make 14.
    EXPECT_EQ(drawn, (std::map<std::string, int>{{"Idle", 4},
                                                 {"Idle_EB", 3},
                                                 {"Laugh", 2},
                                                 {"Lipsing", 1},
                                                 {"Tap_1", 1},
                                                 {"Tap_2", 1},
                                                 {"Tap_3", 1},
                                                 {"Tap_4", 1}}));
}

// The first animation with a voice file speaks; page 0 keeps its id, and its tap stops it.
TEST_F(PageTest, PageZeroSpeaksOnlyVoicedAnimationsAndItsTapSilencesTheLine) {
    // Draw 4 picks "Laugh", the first name after "Idle" here that has a voice file.
    engine::RandomSource::install(std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{4}));
    enterPage<Levelscreen>();
    auto* squirrel = page->nodeAs<SkeletonAnimation>("squirrel");
    CharacterChatter* chatter = static_cast<Levelscreen*>(page)->getSquirrelChatter();

    ASSERT_TRUE(stepUntil([&] { return currentName(squirrel) == "Laugh"; }, 3));
    // One more frame, in which the chatter finds the new name and speaks it.
    step();
    // "Idle" has no voice file; "Laugh" has.
    EXPECT_EQ(played("Story1_Idle.mp3"), 0u);
    ASSERT_EQ(played("Story1_Laugh.mp3"), 1u);
    // The spoken line is the newest call at this point. Its id is copied before the tap records
    // more.
    const unsigned line = audio->calls().back().id;
    EXPECT_EQ(chatter->getChatterSoundId(), line);

    tapNode(squirrel);

    bool stopped = false;
    // A stop of some other sound does not count; the id has to be that of the spoken line.
    for (const auto& call : audio->calls()) stopped |= call.op == "stopEffect" && call.id == line;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(currentName(squirrel), "Tap_1");
    // On the next frame the chatter queues behind the tap animation.
    EXPECT_EQ(queuedNames(squirrel), (std::vector<std::string>{"Laugh", "Idle"}));
}

namespace {

struct VoiceRuleCase {
    const char* name;
    // Tells whether the chatter's sound id can be read afterwards. It has no bearing on how many
    // lines are spoken.
    bool keepsSoundId;
    bool oncePerVisit;
    std::size_t laughLines;  // over two "Laugh"s parted by a silent "Idle"
};

// The rows cover all four combinations of the two flags, and the number of lines follows the
// second flag alone.
const VoiceRuleCase kVoiceRules[] = {
    {"PageZero", true, false, 2},
    {"PageFive", true, true, 1},
    {"PageFour", false, true, 1},
    {"PageSeven", false, false, 2},
};

class ChatterVoiceTest : public ChatterTest, public ::testing::WithParamInterface<VoiceRuleCase> {};

}  // namespace

TEST_P(ChatterVoiceTest, SpeaksWhenTheNameChangesAndAsOftenAsThePageAllows) {
    const VoiceRuleCase& c = GetParam();
    SkeletonAnimation* squirrel = stageSquirrel();
    engine::RandomSource::install(std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{0}));
    // With a single name in the list every draw picks "Laugh", and "Idle" is queued after it, so
    // the two take turns.
    CharacterChatter chatter(squirrel, {"Laugh"}, {"Story1_%s.mp3", c.keepsSoundId, c.oncePerVisit, "Idle"});

    // A silent first animation does not use up the one line.
    ASSERT_EQ(chatterToNextAnimation(chatter, squirrel), "Laugh");
    EXPECT_EQ(played("Story1_Laugh.mp3"), 1u);
    EXPECT_TRUE(chatter.getChatterVoicePlayed());
    // An id of 0 means that none was kept, although the line was played in either case.
    EXPECT_EQ(chatter.getChatterSoundId() != 0, c.keepsSoundId);
    ASSERT_EQ(chatterToNextAnimation(chatter, squirrel), "Idle");
    // The "Idle" in between changes the name, so this second "Laugh" counts as new and speaks
    // again unless the page allows one line per visit.
    ASSERT_EQ(chatterToNextAnimation(chatter, squirrel), "Laugh");

    EXPECT_EQ(played("Story1_Laugh.mp3"), c.laughLines);
}

INSTANTIATE_TEST_SUITE_P(Variants, ChatterVoiceTest, ::testing::ValuesIn(kVoiceRules),
                         [](const auto& info) { return std::string(info.param.name); });

// An animation that follows itself has the same name: it speaks once.
TEST_F(ChatterTest, AnAnimationThatFollowsItselfSpeaksOnce) {
    SkeletonAnimation* squirrel = stageSquirrel();
    // Here the animation queued after the draw is "Laugh" as well, so after the opening "Idle" the
    // name changes once and then stays the same.
    CharacterChatter chatter(squirrel, {"Laugh"}, {"Story1_%s.mp3", true, false, "Laugh"});

    // 480 frames leave room for the animation to follow itself.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        chatter.randomAnimation();
        step();
    }

    EXPECT_EQ(currentName(squirrel), "Laugh");
    EXPECT_EQ(played("Story1_Laugh.mp3"), 1u);
}

// The reader's round trip: next to page 1, where the music plays on, and back to page 0 by
// the back key, which restarts the music and asks for the interstitial again.
TEST_F(PageTest, NextToPageOneAndBackAgain) {
    enterPage<Levelscreen>();
    // Passes the one-second mark, at which page 0 asks for the interstitial and restarts its
    // music.
    stepSeconds(1.2);
    ASSERT_EQ(hostCalls("showInterstitialAd"), 1u);

    tapNode(page->getCommonClass()->getNextButton());
    stepSeconds(0.6);
    finishTransition();
    ASSERT_EQ(runningScreenName(), "Story1");
    EXPECT_EQ(SelectedStory, 1);
    EXPECT_FLOAT_EQ(Duration_Sound[1], 10.76f);
    stepSeconds(1.5);
    // Both counts still come from page 0; page 1 has neither started nor stopped the music in its
    // 1.5 s, which also take it past the back key's first second.
    EXPECT_EQ(calls("playBackgroundMusic"), 1u);
    EXPECT_EQ(calls("stopBackgroundMusic"), 1u);

    keyBack();
    finishTransition();
    ASSERT_EQ(runningScreenName(), "Levelscreen");
    EXPECT_EQ(SelectedStory, 0);
    // The return is a full new entry, so the request and the music come again after a second and
    // both counts rise to 2.
    stepSeconds(1.05);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 2u);
    EXPECT_EQ(calls("playBackgroundMusic"), 2u);
    // The list has not been cleared on the way: three entries with two names each, the page's and
    // then the overlay's.
    EXPECT_EQ(screensSent(), (std::vector<std::string>{"brindlewick : Levelscreen", "Quillbarrow : CommonClass",
                                                       "Marrowfen : Story1", "Quillbarrow : CommonClass",
                                                       "brindlewick : Levelscreen", "Quillbarrow : CommonClass"}));
}
