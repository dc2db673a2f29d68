// The story text popup: each page's paragraph, reading time, narration and layout, and the
// typing schedule that ends just before the narration does.
#include <gtest/gtest.h>

#include <cmath>

#include "AppGlobals.h"
#include "PageTest.h"
#include "TextView.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// One row holds what the popup must show for one page. The character count and the reading time
// together fix the typing pace: page 4 has 72 characters in 6.91 s, so about 0.096 s for each.
struct PageTextCase {
    int page;
    std::size_t characters;
    float readingTime;
    Size labelBox;
    Vec2 labelPosition;
    const char* bubbleFile;
    Vec2 bubblePosition;
    float bubbleScale;
};

// After launch: layout factors 1, I5_Width 44, the tall layout set.
const PageTextCase kPageTexts[] = {
    {0, 36, 2.89f, {520, 900}, {384, 1116}, "Common_Popup1.png", {269, 889}, 2.0f},
    {1, 118, 10.76f, {480, 500}, {402, 1119}, "Common_Popup1.png", {360, 828}, 2.0f},
    {2, 156, 11.47f, {500, 500}, {395, 1125}, "Common_Popup1.png", {329, 788}, 2.0f},
    {3, 98, 9.88f, {500, 500}, {392, 1125}, "Common_Popup1.png", {228, 840}, 2.0f},
    {4, 72, 6.91f, {550, 600}, {400, 1112}, "Common_Popup1.png", {321, 863}, 2.0f},
    {5, 114, 10.61f, {420, 500}, {388, 1123}, "Common_Popup1.png", {364, 790}, 2.0f},
    {6, 153, 15.01f, {480, 500}, {403, 1100}, "Common_Popup1.png", {372, 816}, 2.0f},
    {7, 69, 6.51f, {520, 900}, {430, 1019}, "Common_Popup.png", {392, 934}, 1.0f},
};

// Opens the popup on a chosen page and predicts how much of its text should stand at a given
// moment, so the tests can compare the typing frame by frame.
class TextViewTest : public PageTest {
protected:
    TextView* openPopup(int page) {
        launch();
        // The page is chosen before createScene, because the popup picks its text, layout and
        // narration from SelectedStory while it is being built.
        SelectedStory = page;
        engine::Scene* scene = TextView::createScene();
        runScene(scene);
        // The cast is unchecked: it relies on createScene putting the TextView in as the scene's
        // first child.
        return static_cast<TextView*>(scene->getChildren().front());
    }

    // How many characters should stand `elapsed` s after StartStory(delay).
    static std::size_t expectedShown(const TextView& popup, float delay, double elapsed) {
        // The schedule is worked out in double from the popup's own text and reading time, not
        // from the table, so it follows whatever page is open.
        const double n = double(popup.getStoryText().size());
        const double step = double(popup.getReadingTime()) / n;
        if (elapsed < delay) return 0;
        // The added 1 is there because the first character appears at the delay itself, not one
        // step later. With 72 characters in 6.91 s and no delay, 0.2 s gives floor(2.08) + 1 = 3
        // characters. The minimum keeps the count at the full text once the reading is over.
        return std::size_t(std::min(n, std::floor((elapsed - delay) / step) + 1));
    }
};

// Runs its tests once for each row of kPageTexts, with the popup helpers at hand.
class PageTextTest : public TextViewTest, public ::testing::WithParamInterface<PageTextCase> {};

}  // namespace

TEST_P(PageTextTest, PublishesTheReadingTimeAndLaysOutThePage) {
    const PageTextCase& c = GetParam();
    TextView* popup = openPopup(c.page);

    EXPECT_EQ(popup->getStoryText().size(), c.characters);
    EXPECT_FLOAT_EQ(popup->getReadingTime(), c.readingTime);
    // Page 0 has no replay button: its entry is never written.
    EXPECT_FLOAT_EQ(Duration_Sound[c.page], c.page == 0 ? 0.0f : c.readingTime);
    EXPECT_EQ(popup->getNarrationFile(), "Zuriziradozuz_sound_" + std::to_string(c.page) + ".mp3");

    engine::Label* label = popup->getStoryLabel();
    // The label starts empty, since only StartStory schedules characters. The text to come is
    // already known to the popup through getStoryText.
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getDimensions(), c.labelBox);
    EXPECT_EQ(label->getPosition(), c.labelPosition);
    // An anchor at the top centre makes the label position the middle of the box's upper edge, so
    // the expected positions in the table depend on it.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(label->getFontFile(), "BRLNSR_0.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    EXPECT_EQ(label->getTextColor().r, 116);
    EXPECT_EQ(label->getTextColor().g, 30);
    EXPECT_EQ(label->getTextColor().b, 196);
    EXPECT_EQ(label->getLocalZOrder(), 3);

    engine::Sprite* bubble = popup->getBubbleSprite();
    EXPECT_EQ(bubble->getFileName(), c.bubbleFile);
    EXPECT_EQ(bubble->getPosition(), c.bubblePosition);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), c.bubbleScale);
    EXPECT_FLOAT_EQ(bubble->getScaleY(), c.bubbleScale);
    EXPECT_EQ(bubble->getLocalZOrder(), 1);
    EXPECT_TRUE(logs->contains("SelectedStory ::" + std::to_string(c.page)));
}

// Every frame of the reading shows exactly the characters whose time has come; the last one
// stands one step before the reading time is over, and the narration starts with the first.
TEST_P(PageTextTest, TypesOneCharacterPerStepFromTheDelay) {
    const PageTextCase& c = GetParam();
    TextView* popup = openPopup(c.page);
    // The clock is read before StartStory, so elapsed time counts from the call and includes the
    // delay of 1 s.
    const double start = now();

    popup->StartStory(1.0f);

    // StartStory queues one action per character on the label at once. The count has to be taken
    // before the first frame, as finished actions drop out of it.
    EXPECT_EQ(popup->getStoryLabel()->getNumberOfRunningActions(), c.characters);
    // This local hides the fixture's step() inside the test, which is why the loop below has to
    // call this->step().
    const double step = double(c.readingTime) / double(c.characters);
    // Runs 0.1 s past the expected end, so that frames after the last character are checked too.
    while (now() - start < 1.0 + c.readingTime + 0.1) {
        this->step();
        const double elapsed = now() - start;
        const std::size_t shown = popup->getStoryLabel()->getString().size();
        // The bounds are the counts due 1 ms earlier and 1 ms later. Where a frame falls right on
        // a character's moment, rounding may put it on either side, and both counts pass;
        // elsewhere the two bounds agree and the count must be exact.
        ASSERT_GE(shown, expectedShown(*popup, 1.0f, elapsed - 1e-3)) << "at " << elapsed;
        ASSERT_LE(shown, expectedShown(*popup, 1.0f, elapsed + 1e-3)) << "at " << elapsed;
        ASSERT_EQ(popup->getStoryLabel()->getString(), popup->getStoryText().substr(0, shown));
        // The last of n characters is due n - 1 steps after the delay. On page 4 that is 1 + 6.91
        // - 0.096, about 7.81 s.
        if (elapsed >= 1.0 + c.readingTime - step + 1e-3) {
            ASSERT_EQ(shown, c.characters);
        }
        // Checked in every frame, this catches a narration that starts early and also one that is
        // started a second time during the typing.
        ASSERT_EQ(played(popup->getNarrationFile()), elapsed < 1.0 - 1e-3 ? 0u : 1u) << "at " << elapsed;
    }
    EXPECT_EQ(popup->getStoryLabel()->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTextTest, ::testing::ValuesIn(kPageTexts),
                         [](const auto& info) { return "Page" + std::to_string(info.param.page); });

// Pages 2 and 6 carry quotation marks inside the paragraph, with uneven spaces around them. The
// character counts in the table include these spaces, so tidying the text would also shift the
// typing pace.
TEST_F(TextViewTest, InnerQuotesAndTheirSpacingArePartOfTheText) {
    EXPECT_EQ(openPopup(2)->getStoryText(),
              "It's his first day at work. \"Son, With winter arriving soon, we will have to find enough food so "
              "that it may last through winter, \"says the mother squirrel.");
    EXPECT_EQ(openPopup(6)->getStoryText(),
              "When the mother squirrel arrives, she is extremely happy. She hugs him and says.\" My baby is the "
              "best\". They decide to have a feast to celebrate the day.");
}

TEST_F(TextViewTest, StartStoryWithNoDelayShowsTheFirstCharacterAndSpeaksAtOnce) {
    TextView* popup = openPopup(4);

    popup->StartStory(0);
    step();

    // One frame is shorter than page 4's 0.096 s step, so just the first character may stand.
    EXPECT_EQ(popup->getStoryLabel()->getString(), "S");
    EXPECT_EQ(played("Zuriziradozuz_sound_4.mp3"), 1u);
}

// A second StartStory leaves the finished paragraph in place through its delay. It is the first
// new character that replaces it, not the call.
TEST_F(TextViewTest, ARestartReplacesTheOldTextWithItsFirstCharacter) {
    TextView* popup = openPopup(3);
    popup->StartStory(0);
    stepSeconds(popup->getReadingTime() + 0.1);
    ASSERT_EQ(popup->getStoryLabel()->getString(), popup->getStoryText());

    popup->StartStory(0.5f);
    stepSeconds(0.4);
    EXPECT_EQ(popup->getStoryLabel()->getString(), popup->getStoryText());
    // That makes 0.55 s after the restart. Page 3 types a character every 9.88 / 98 = 0.101 s, so
    // the second is due at about 0.60 s and a single "A" is expected.
    stepSeconds(0.15);
    EXPECT_EQ(popup->getStoryLabel()->getString(), "A");
}

// The popup claims no touch until the reading is well over: readingTime + 2.2 s.
TEST_F(TextViewTest, TakesTouchesOnlyAfterTheReadingAndTwoSecondsMore) {
    TextView* popup = openPopup(7);
    // The test never calls StartStory, so the lock is counted from the opening of the popup. For
    // page 7 it is 6.51 + 2.2 = 8.71 s, and the taps come at about 8.61 s and 8.81 s.
    const double lock = popup->getReadingTime() + 2.2;

    stepSeconds(lock - 0.1);
    tap({300, 300});
    EXPECT_FALSE(logs->contains("SelectedStory:: Vec2(POSX*300,POSY*300)"));

    stepSeconds(0.2);
    tap({300, 300});
    EXPECT_TRUE(logs->contains("SelectedStory:: Vec2(POSX*300,POSY*300)"));
}

// Builds the popup without launch(), so the layout globals do not have their launched values. Page
// 3 then gets 1.6 instead of 2.0, while page 7 has 1.0 in both cases.
TEST_F(TextViewTest, WithoutTheTallLayoutTheBubbleKeepsItsMeanLayoutScale) {
    SelectedStory = 3;
    TextView* popup = TextView::create();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getBubbleSprite()->getScaleX(), 1.6f);

    SelectedStory = 7;
    popup = TextView::create();
    EXPECT_FLOAT_EQ(popup->getBubbleSprite()->getScaleX(), 1.0f);
    // Without I5_Width the last page's bubble sits at its design point.
    EXPECT_EQ(popup->getBubbleSprite()->getPosition(), Vec2(392, 890));
}

// An index outside the book is shown as page 0 and writes no reading time anywhere.
TEST_F(TextViewTest, AnIndexOutsideTheBookShowsTheFirstPage) {
    // Valid pages run from 0 to 7, so -1 and 8 are the nearest values outside at either end.
    for (int outside : {-1, 8, 9, 10, 1000}) {
        // Clearing the whole array before each popup means any value found afterwards was written
        // by that popup, in whichever slot it landed.
        for (float& seconds : Duration_Sound) seconds = 0;
        SelectedStory = outside;
        TextView* popup = TextView::create();
        ASSERT_NE(popup, nullptr) << outside;
        EXPECT_EQ(popup->getStoryText(), "Tap on the button to read the story.") << outside;
        for (float seconds : Duration_Sound) EXPECT_EQ(seconds, 0.0f) << outside;
    }
}
