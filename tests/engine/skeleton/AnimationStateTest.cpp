/*
 * Checks the timing rules of animation tracks on a bare AnimationState built over the hero data,
 * with no node or scene involved. Tests set or queue entries, move time on by fixed frames or a
 * few long updates, then read the current entry, its track time and its next link. Expected frame
 * counts are animation lengths or delays times 60, so they depend on the durations in the hero
 * file.
 */
#include <string>

#include "SkeletonFixture.h"

namespace engine {
namespace {

// Walk 1.0 s, Idle 0.5 s, idle 2.0 s, Blink 0.4 s; frames of 1/60 s.
class AnimationStateTest : public SkeletonTest {
protected:
    // The data loads before the state, which is built from a reference to it. If loading fails,
    // the fatal failure ends SetUp and the test body does not run with a null state.
    void SetUp() override {
        SkeletonTest::SetUp();
        data = loadHero();
        ASSERT_NE(data, nullptr);
        state = std::make_unique<AnimationState>(*data);
    }
    // Steps frame by frame until the track shows `name`; the frame count, or -1 after `limit`.
    int framesUntil(const std::string& name, int limit = 600) {
        // Steps before it looks, so the smallest answer is 1 even if the track already shows
        // `name`. The default limit is 10 s of frames.
        for (int frame = 1; frame <= limit; ++frame) {
            advance(*state, 1);
            if (currentName(*state) == name) return frame;
        }
        return -1;
    }

    SkeletonData* data = nullptr;
    std::unique_ptr<AnimationState> state;
};

struct LoopQueueCase {
    int framesBeforeQueueing;
    int framesUntilStart;  // counted from the queueing
};

class QueueAfterLoopTest : public AnimationStateTest, public ::testing::WithParamInterface<LoopQueueCase> {};

TEST_P(QueueAfterLoopTest, StartsAtTheEndOfTheLoopInProgress) {
    ASSERT_NE(state->setAnimation(1, "Walk", true), nullptr);
    advance(*state, GetParam().framesBeforeQueueing);
    // A delay of 0 means the end of the loop in progress, not an immediate start.
    ASSERT_NE(state->addAnimation(1, "Idle", false, 0), nullptr);
    EXPECT_EQ(framesUntil("Idle"), GetParam().framesUntilStart);
    EXPECT_NEAR(state->getCurrent(1)->getTrackTime(), 0, 1e-4);
}

// Walk loops every 60 frames, so the wait is what remains of the current loop: queued at frame 90
// it is 120 - 90 = 30. At frame 120 a loop has just ended, and the new entry waits a whole further
// loop instead of starting at once.
INSTANTIATE_TEST_SUITE_P(Loops, QueueAfterLoopTest,
                         ::testing::Values(LoopQueueCase{0, 60}, LoopQueueCase{30, 30}, LoopQueueCase{59, 1},
                                           LoopQueueCase{90, 30}, LoopQueueCase{120, 60}));

TEST_F(AnimationStateTest, QueuedEntryStartsWhenANonLoopingEntryEnds) {
    state->setAnimation(1, "Idle", false);
    TrackEntry* walk = state->addAnimation(1, "Walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(state->getCurrent(1)->getNext(), walk);
    EXPECT_EQ(framesUntil("Walk"), 30);
    EXPECT_EQ(state->getCurrent(1), walk);
    EXPECT_EQ(walk->getNext(), nullptr);
    EXPECT_TRUE(walk->getLoop());
}

TEST_F(AnimationStateTest, DelayCountsFromThePreviousEntrysStart) {
    state->setAnimation(1, "Walk", true);
    state->addAnimation(1, "Idle", false, 0.25f);  // cuts the loop short
    EXPECT_EQ(framesUntil("Idle"), 15);
    state->addAnimation(1, "Walk", false, 0.75f);  // holds Idle's last pose for 0.25 s
    EXPECT_EQ(framesUntil("Walk"), 45);
}

TEST_F(AnimationStateTest, QueueOfSeveralEntriesPlaysInTurn) {
    state->setAnimation(1, "Idle", false);
    state->addAnimation(1, "Blink", false);
    state->addAnimation(1, "Walk", true, 0.1f);
    EXPECT_EQ(framesUntil("Blink"), 30);
    // Blink would last 24 frames, but Walk's delay of 0.1 s counts from Blink's start and cuts it
    // after 6.
    EXPECT_EQ(framesUntil("Walk"), 6);
}

TEST_F(AnimationStateTest, LeftoverTimeOfAFrameCarriesOver) {
    state->setAnimation(1, "Idle", false);
    state->addAnimation(1, "Walk", true);
    state->update(0.3f);
    // 0.6 s in all, less Idle's 0.5, leaves Walk 0.1 s into its own time in the very update that
    // starts it.
    state->update(0.3f);
    EXPECT_EQ(currentName(*state), "Walk");
    EXPECT_NEAR(state->getCurrent(1)->getTrackTime(), 0.1, 1e-5);
    state->update(0.3f);
    EXPECT_NEAR(state->getCurrent(1)->getTrackTime(), 0.4, 1e-5);
    // One long frame can run through several entries.
    state->setAnimation(1, "Idle", false);
    state->addAnimation(1, "Blink", false);
    state->addAnimation(1, "Walk", true);
    // 1.0 less 0.5 for Idle and 0.4 for Blink leaves 0.1 for Walk, so Blink comes and goes within
    // a single update.
    state->update(1.0f);
    EXPECT_EQ(currentName(*state), "Walk");
    EXPECT_NEAR(state->getCurrent(1)->getTrackTime(), 0.1, 1e-5);
}

TEST_F(AnimationStateTest, LoopingEntryKeepsItsOwnTimeOverManyLoops) {
    state->setAnimation(1, "Walk", true);
    advance(*state, 60 * 30 + 15);
    // 1815 frames are 30.25 s. Track time keeps growing over the loops while animation time wraps
    // at Walk's 1 s; the wider tolerance allows for the float error of so many additions.
    EXPECT_NEAR(state->getCurrent(1)->getTrackTime(), 30.25, 1e-3);
    EXPECT_NEAR(state->getCurrent(1)->getAnimationTime(), 0.25, 1e-3);
}

TEST_F(AnimationStateTest, FinishedNonLoopingEntryStaysCurrent) {
    TrackEntry* idle = state->setAnimation(1, "Idle", false);
    advance(*state, 120);
    EXPECT_EQ(state->getCurrent(1), idle);
    EXPECT_TRUE(idle->isComplete());
    EXPECT_FLOAT_EQ(idle->getAnimationTime(), 0.5f);
    // Something queued later starts on the next frame.
    state->addAnimation(1, "Walk", true);
    EXPECT_EQ(framesUntil("Walk"), 1);
}

TEST_F(AnimationStateTest, SetReplacesAtOnceAndDropsTheQueue) {
    state->setAnimation(1, "Walk", true);
    state->addAnimation(1, "Idle", false);
    state->addAnimation(1, "Blink", false);
    advance(*state, 10);
    TrackEntry* blink = state->setAnimation(1, "Blink", false);
    EXPECT_EQ(state->getCurrent(1), blink);
    EXPECT_EQ(blink->getNext(), nullptr);
    EXPECT_FLOAT_EQ(blink->getTrackTime(), 0);
    // Two seconds outlast Blink's 0.4, so an entry left from the old queue would have shown by
    // now.
    advance(*state, 120);
    EXPECT_EQ(state->getCurrent(1), blink);
}

TEST_F(AnimationStateTest, ClearingLeavesNoCurrentEntry) {
    state->setAnimation(0, "Walk", true);
    state->setAnimation(1, "Idle", false);
    state->addAnimation(1, "Walk", true);
    state->clearTrack(1);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    EXPECT_NE(state->getCurrent(0), nullptr);
    state->clearTracks();
    EXPECT_EQ(state->getCurrent(0), nullptr);
    advance(*state, 60);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    state->clearTrack(7);  // never used: harmless
}

TEST_F(AnimationStateTest, QueuedOnAnEmptyTrackItIsCurrentAndStartsAfterItsDelay) {
    TrackEntry* walk = state->addAnimation(2, "Walk", true, 0.5f);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(state->getCurrent(2), walk);
    // The entry is current from the start, but its time stays at 0 through the 30 frames of delay
    // and first moves on frame 31.
    advance(*state, 30);
    EXPECT_NEAR(walk->getTrackTime(), 0, 1e-5);
    advance(*state, 1);
    EXPECT_NEAR(walk->getTrackTime(), 1.0 / 60, 1e-5);
}

TEST_F(AnimationStateTest, UnknownNameSetsNothingAndIsLoggedOnce) {
    TrackEntry* walk = state->setAnimation(1, "Walk", true);
    EXPECT_EQ(state->setAnimation(1, "Run", true), nullptr);
    EXPECT_EQ(state->addAnimation(1, "Run", false), nullptr);
    EXPECT_EQ(state->setAnimation(1, "walk", true), nullptr);
    EXPECT_EQ(state->getCurrent(1), walk);
    EXPECT_EQ(walk->getNext(), nullptr);
    const auto warnings = skeletonWarnings();
    // Three refused calls, two warnings: the second 'Run' stays silent, while 'walk' counts as
    // another name because case matters.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'Run'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("hero.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'walk'"), std::string::npos) << warnings[1];
}

TEST_F(AnimationStateTest, NegativeTrackIsRefused) {
    EXPECT_EQ(state->setAnimation(-1, "Walk", true), nullptr);
    EXPECT_EQ(state->getCurrent(-1), nullptr);
}

}  // namespace
}  // namespace engine
