// The navigation overlay: its buttons per page, the replay button's dimming, the touch locks
// and where each button leads.
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "CommonClass.h"
#include "Levelscreen.h"
#include "PageTest.h"
#include "Story1.h"
#include "TextView.h"
#include "Toolkit.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/particle/ParticleSystem.h"

using engine::Vec2;

namespace {

// Drives the overlay through timed taps and checks what they leave behind: clicks and readings in
// the audio record, calls to the host, and scene changes. The tests that start with openOverlay
// put the overlay and a popup in a bare scene, then use stepTo to reach moments just before and
// just after a lock ends. The two parameter tables cover the layout of pages 0 to 7 and the
// screens the buttons lead to. The last three tests enter a real page instead, because they check
// how the overlay and its page act together.
constexpr Vec2 kParked(100000, 100000);

class CommonClassTest : public PageTest {
protected:
    // A stand-in page: the popup (tag 5689) first, then the overlay, as every page builds them.
    CommonClass* openOverlay(int pageIndex) {
        launch();
        // Set before the overlay is created, since the buttons it builds depend on the page number
        // held in this global.
        SelectedStory = pageIndex;
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* stage = engine::Layer::create();
        scene->addChild(stage);
        popup = TextView::create();
        stage->addChild(popup, 5);
        popup->setTag(TextView::kTag);
        popup->StartStory(1.0f);
        overlay = CommonClass::create();
        stage->addChild(overlay, 20);
        runScene(scene);
        return overlay;
    }
    void tapButton(const engine::Sprite* button) { tap(centreOf(button)); }
    // Steps only the time still left to the mark, so time already used by earlier steps is not
    // counted twice. With entered at 0 the mark is compared with now() itself: at 1.2, stepTo(2.0)
    // steps 0.8 s.
    void stepTo(double secondsSinceEntry) { stepSeconds(secondsSinceEntry - (now() - entered)); }
    void SetUp() override {
        PageTest::SetUp();
        entered = 0;
    }

    TextView* popup = nullptr;
    CommonClass* overlay = nullptr;
    double entered = 0;
};

struct ButtonCase {
    int page;
    const char* homePicture;
    Vec2 nextPosition;
    Vec2 replayPosition;
};

// The end pages are the exceptions. Page 0 has no replay button in reach and shows the home
// picture; page 7 has no next button in reach, and its replay button takes the place at (722,
// 1063) that the next button has elsewhere.
const ButtonCase kButtonCases[] = {
    {0, "Common_home.png", {722, 1063}, kParked},    {1, "Common_menu.png", {722, 1063}, {722, 963}},
    {2, "Common_menu.png", {722, 1063}, {722, 963}}, {3, "Common_menu.png", {722, 1063}, {722, 963}},
    {4, "Common_menu.png", {722, 1063}, {722, 963}}, {5, "Common_menu.png", {722, 1063}, {722, 963}},
    {6, "Common_menu.png", {722, 1063}, {722, 963}}, {7, "Common_menu.png", kParked, {722, 1063}},
};

// Adds WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class OverlayButtonsTest : public CommonClassTest, public ::testing::WithParamInterface<ButtonCase> {};

}  // namespace

TEST_P(OverlayButtonsTest, PlacesTheButtonsOfThePage) {
    const ButtonCase& c = GetParam();
    openOverlay(c.page);
    step();

    EXPECT_EQ(overlay->getHomeButton()->getFileName(), c.homePicture);
    EXPECT_EQ(overlay->getHomeButton()->getPosition(), Vec2(52, 1063));
    EXPECT_EQ(overlay->getHomeButton()->getTag(), 10);
    EXPECT_EQ(overlay->getNextButton()->getPosition(), c.nextPosition);
    EXPECT_EQ(overlay->getReplayButton()->getPosition(), c.replayPosition);
    EXPECT_EQ(overlay->getReplayButton()->getOpacity(), 150);
    // Only page 0 pulses its next button from the start.
    EXPECT_EQ(overlay->getNextButton()->getActionByTag(kPulseTag) != nullptr, c.page == 0);
    EXPECT_EQ(host->callsOf("sendScreen").back().args, std::vector<std::string>{"Quillbarrow : CommonClass"});
}

// GoogleTest accepts only letters, digits and underscores in a case name, so the page number is
// turned into Page0 to Page7.
INSTANTIATE_TEST_SUITE_P(Pages, OverlayButtonsTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return "Page" + std::to_string(info.param.page); });

TEST_F(CommonClassTest, TheLastPageStartsPulsingItsMenuButtonAfter652Seconds) {
    openOverlay(7);
    engine::Sprite* home = overlay->getHomeButton();

    // The two samples bracket the start of the pulse: still at rest at 6.5 s, and at 6.9 s already
    // growing but short of 1.1.
    stepTo(6.5);
    EXPECT_FLOAT_EQ(home->getScaleX(), 1.0f);
    stepTo(6.9);
    EXPECT_GT(home->getScaleX(), 1.0f);
    EXPECT_LT(home->getScaleX(), 1.1f);
}

// Dimmed for the reading plus 1 s, then lit, and taps are refused for 0.5 s more.
TEST_F(CommonClassTest, RefusesAReplayUntilTheReadingOnEntryIsOver) {
    openOverlay(1);
    engine::Sprite* replay = overlay->getReplayButton();
    const double reading = Duration_Sound[1];
    ASSERT_FLOAT_EQ(reading, 10.76f);

    // With a reading of 10.76 s the button lights at 11.76 s and answers from 12.26 s. The taps
    // fall at 2.0 s (dimmed), 11.86 s (lit but still refused) and 12.31 s (accepted).
    stepTo(2.0);
    tapButton(replay);
    stepTo(reading + 0.95);
    EXPECT_EQ(replay->getOpacity(), 150);
    stepTo(reading + 1.1);
    EXPECT_EQ(replay->getOpacity(), 255);
    tapButton(replay);
    EXPECT_EQ(played("Other button.mp3"), 0u);
    // The one play counted here is the reading that began on entry, so an accepted replay brings
    // the count to 2.
    EXPECT_EQ(played("Zuriziradozuz_sound_1.mp3"), 1u);

    stepTo(reading + 1.55);
    tapButton(replay);

    EXPECT_EQ(played("Other button.mp3"), 1u);
    EXPECT_EQ(played("Zuriziradozuz_sound_1.mp3"), 2u);
    // An accepted replay dims the button again at once and puts the story label back to a single
    // letter.
    EXPECT_EQ(replay->getOpacity(), 150);
    EXPECT_EQ(popup->getStoryLabel()->getString(), "T");
}

TEST_F(CommonClassTest, AReplayBlocksFurtherReplaysForTheReadingAndHalfASecond) {
    openOverlay(4);
    engine::Sprite* replay = overlay->getReplayButton();
    const double reading = Duration_Sound[4];
    // 1.6 s past the reading is just beyond the entry lock of reading plus 1.5 s, so this first
    // replay is accepted.
    stepTo(reading + 1.6);
    tapButton(replay);
    const double replayed = now();
    ASSERT_EQ(played("Zuriziradozuz_sound_4.mp3"), 2u);

    // After a replay the lock lasts the reading plus 0.5 s, without the extra second of the entry.
    // The taps at 0.4 s and 0.6 s past the reading fall on either side of its end; subtracting
    // now() - replayed keeps both measured from the replay.
    stepSeconds(reading + 0.4 - (now() - replayed));
    tapButton(replay);
    EXPECT_EQ(played("Zuriziradozuz_sound_4.mp3"), 2u);

    stepSeconds(reading + 0.6 - (now() - replayed));
    tapButton(replay);
    EXPECT_EQ(played("Zuriziradozuz_sound_4.mp3"), 3u);
}

TEST_F(CommonClassTest, NoButtonAnswersDuringTheFirstTenthAfterASecond) {
    openOverlay(2);

    // Taps at 1.0 s are still refused, which is why the other tests wait until 1.2 s before their
    // first tap.
    stepTo(1.0);
    tapButton(overlay->getNextButton());
    tapButton(overlay->getHomeButton());
    // A redirect comes half a second after its tap, so one started by mistake at 1.0 s would show
    // by 2.0 s.
    stepTo(2.0);

    EXPECT_EQ(played("Other button.mp3"), 0u);
    EXPECT_EQ(overlay->getRedirectTarget(), CommonClass::kNoRedirect);
    EXPECT_EQ(transitions(), 0u);
}

// Touch_Method(2) and then a second ask for 1 s: the pending 2 s re-enable is kept.
TEST_F(CommonClassTest, ANextTapBlocksTheOverlayForTwoSeconds) {
    openOverlay(1);
    stepTo(1.2);
    tapButton(overlay->getNextButton());
    const double tapped = now();
    // Read as the last page when the redirect comes, so the page stays and its overlay can be watched.
    SelectedStory = 7;
    ASSERT_EQ(played("Other button.mp3"), 1u);

    // 1.5 s lies between the two requested delays: had the later 1 s request replaced the pending
    // one, this tap would click.
    stepSeconds(1.5 - (now() - tapped));
    tapButton(overlay->getNextButton());
    EXPECT_EQ(played("Other button.mp3"), 1u);

    stepSeconds(2.1 - (now() - tapped));
    tapButton(overlay->getNextButton());
    EXPECT_EQ(played("Other button.mp3"), 2u);
    // The first tap's redirect has come due by now, and with page 7 selected it made no scene
    // change.
    EXPECT_EQ(transitions(), 0u);
}

TEST_F(CommonClassTest, ButtonTapsSilenceEverythingBeforeTheirClick) {
    openOverlay(3);
    stepTo(1.2);

    tapButton(overlay->getHomeButton());

    const auto& recorded = audio->calls();
    ASSERT_GE(recorded.size(), 2u);
    // The order matters: a stop that came after the click would cut the click off too. The last
    // two records must therefore be the stop and then the click.
    EXPECT_EQ(recorded[recorded.size() - 2].op, "stopAllEffects");
    EXPECT_EQ(recorded.back().file, "Other button.mp3");
    // The target is stored at the tap itself, ahead of the scene change that follows half a second
    // later.
    EXPECT_EQ(overlay->getRedirectTarget(), CommonClass::kRedirectBack);
    EXPECT_GE(hostCalls("hideMore"), 2u);
}

namespace {

struct RedirectCase {
    const char* name;
    int page;
    bool next;            // the next button, else the top-left one
    const char* arrives;  // "" : the page stays
};

const RedirectCase kRedirectCases[] = {
    {"HomeFromPageZeroGoesHome", 0, false, "Mainscreen"},
    {"MenuFromPageThreeGoesToPageZero", 3, false, "Levelscreen"},
    {"MenuFromTheLastPageGoesToPageZero", 7, false, "Levelscreen"},
    {"NextFromPageZeroGoesToPageOne", 0, true, "Story1"},
    {"NextFromPageOneGoesToPageTwo", 1, true, "Story2"},
    {"NextFromPageSixGoesToTheLastPage", 6, true, "Story7"},
};

class RedirectTest : public CommonClassTest, public ::testing::WithParamInterface<RedirectCase> {};

}  // namespace

TEST_P(RedirectTest, LeadsWhereTheButtonSaysHalfASecondAfterTheTap) {
    const RedirectCase& c = GetParam();
    openOverlay(c.page);
    stepTo(1.2);

    tapButton(c.next ? overlay->getNextButton() : overlay->getHomeButton());
    // Checks at 0.4 s and 0.6 s after the tap bracket the half second delay: no scene change yet,
    // then exactly one.
    stepSeconds(0.4);
    EXPECT_EQ(transitions(), 0u);
    stepSeconds(0.2);

    if (std::string(c.arrives).empty()) {
        EXPECT_EQ(transitions(), 0u);
        EXPECT_EQ(runningScene()->getChildren().front()->getChildByTag(TextView::kTag), popup);
        return;
    }
    EXPECT_EQ(transitions(), 1u);
    // The transition has to run out before the name is read, so that the arriving screen is the
    // one running.
    finishTransition();
    EXPECT_EQ(runningScreenName(), c.arrives);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RedirectTest, ::testing::ValuesIn(kRedirectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonClassTest, TwoFastNextTapsTurnOnePage) {
    enterPage<Levelscreen>();
    CommonClass* buttons = page->getCommonClass();
    stepSeconds(1.2);

    tapNode(buttons->getNextButton());
    // The second tap comes 0.1 s after the first, well inside the 2 s block, so it must give
    // neither a click nor another page turn.
    stepSeconds(0.1);
    tapNode(buttons->getNextButton());
    finishTransition();
    stepSeconds(2.0);

    EXPECT_EQ(played("Other button.mp3"), 1u);
    EXPECT_EQ(transitions(), 1u);
    EXPECT_EQ(runningScreenName(), "Story1");
}

// Nothing is swallowed: the same touch turns the page and drops leaves from page 0's crown.
TEST_F(CommonClassTest, ATouchOnAButtonAlsoReachesThePage) {
    enterPage<Levelscreen>();
    stepSeconds(1.2);
    // Counts the particle systems among the page's direct children; each comparison adds 1 or 0.
    // The count is taken before and after the tap, so emitters the page already has do not matter.
    auto emitters = [this] {
        std::size_t count = 0;
        for (engine::Node* child : page->getChildren())
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return count;
    };
    const std::size_t before = emitters();

    tapNode(page->getCommonClass()->getNextButton());

    EXPECT_EQ(played("Other button.mp3"), 1u);
    EXPECT_EQ(emitters(), before + 1);
}

// A back key during the half second before Redirect has already left; Redirect leaves it be.
TEST_F(CommonClassTest, ABackKeyBeforeTheRedirectMakesTheOnlySceneChange) {
    enterPage<Story1>();
    stepSeconds(1.2);

    // The menu button leaves a redirect pending and the back key changes the scene straight away.
    // Stepping 1.0 s passes the moment the redirect comes due; if it still acted, transitions()
    // would be 2.
    tapNode(page->getCommonClass()->getHomeButton());
    keyBack();
    stepSeconds(1.0);
    finishTransition();
    stepSeconds(1.5);

    EXPECT_EQ(transitions(), 1u);
    EXPECT_EQ(runningScreenName(), "Levelscreen");
}
