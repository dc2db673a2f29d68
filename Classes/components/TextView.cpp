/*
 * Builds the popup for one page and later reads it aloud while typing it. init picks the page's
 * row from a table, publishes its reading time, creates an empty label and a bubble, and then
 * moves both to the row's layout. The text shows only once StartStory is called, which queues the
 * narration and one label update per character. Both run on the same delay and reading time, and
 * that alone keeps voice and letters together.
 */
#include "TextView.h"

#include <cstdio>
#include <iterator>
#include <optional>

#include "AppGlobals.h"
#include "PageCatalog.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"

using engine::Size;
using engine::Vec2;

namespace {

// Where a page's label or bubble goes: a design point, scaled by the layout factors or not,
// lifted by I5_Width or not.
struct Placement {
    Vec2 at;
    bool scaled = true;
    bool liftedByI5 = false;

    // The lift is added after scaling and is not scaled itself. With factors of 2 and I5_Width 30,
    // the last page's label point (430, 975) becomes (860, 1980), while its unscaled bubble point
    // (392, 890) becomes (392, 920).
    Vec2 resolve() const {
        const Vec2 base = scaled ? Vec2(at.x * layoutScaleX(), at.y * layoutScaleY()) : at;
        return liftedByI5 ? base + Vec2(0, float(I5_Width)) : base;
    }
};

// One page's text with its timing and layout. The reading time must match the narration file,
// since the typing speed and the touch lock are both computed from it.
struct PageText {
    const char* paragraph;
    float readingTime;
    std::optional<Size> labelBox;  // pages without one keep the label's first box
    Placement label;
    Placement bubble;
    const char* bubbleFile;       // null keeps the first picture
    float bubbleMeanScaleFactor;  // times the mean of the layout factors
    float tallLayoutBubbleScale;  // with isIphone5 set
};

// A row's place in the table is its page number, so the order matters. Placements with only a
// point are scaled and not lifted; the last row alone sets these flags and names its own bubble
// picture.
const PageText kPageTexts[] = {
    {"Tap on the button to read the story.", 2.89f, std::nullopt, {{384, 1116}}, {{269, 889}}, nullptr, 1.6f, 2.0f},
    {"The sun is out. The mother squirrel comes out of the tree-hole. Somebody is following her; it is her "
     "cute little baby.",
     10.76f,
     Size(480, 500),
     {{402, 1119}},
     {{360, 828}},
     nullptr,
     1.6f,
     2.0f},
    {"It's his first day at work. \"Son, With winter arriving soon, we will have to find enough food so that "
     "it may last through winter, \"says the mother squirrel.",
     11.47f,
     Size(500, 500),
     {{395, 1125}},
     {{329, 788}},
     nullptr,
     1.6f,
     2.0f},
    {"At once, the baby squirrel gets down to work. He climbs up the nearby tree to search for the food.",
     9.88f,
     Size(500, 500),
     {{392, 1125}},
     {{228, 840}},
     nullptr,
     1.6f,
     2.0f},
    {"Suddenly, he spots an acorn. He makes a hole and places acorn inside it.",
     6.91f,
     Size(550, 600),
     {{400, 1112}},
     {{321, 863}},
     nullptr,
     1.6f,
     2.0f},
    {"The baby squirrel's search goes on and on. Evening descends; he decides to call his mother to show his "
     "day's work.",
     10.61f,
     Size(420, 500),
     {{388, 1123}},
     {{364, 790}},
     nullptr,
     1.6f,
     2.0f},
    {"When the mother squirrel arrives, she is extremely happy. She hugs him and says.\" My baby is the "
     "best\". They decide to have a feast to celebrate the day.",
     15.01f,
     Size(480, 500),
     {{403, 1100}},
     {{372, 816}},
     nullptr,
     1.6f,
     2.0f},
    {"At night, with his stomach full, the baby squirrel soon falls asleep.",
     6.51f,
     std::nullopt,
     {{430, 975}, true, true},
     {{392, 890}, false, true},
     "Common_Popup.png",
     1.0f,
     1.0f},
};
// Page numbers are checked against the catalogue and then index this table directly. A catalogue
// page without a row would be read past the end, so the build stops instead.
static_assert(std::size(kPageTexts) == PageCatalog::kPageCount, "one text per page of the catalogue");

constexpr Size kFirstLabelBox(520, 900);
constexpr Vec2 kFirstLabelPosition(384, 1013);
constexpr const char* kFirstBubbleFile = "Common_Popup1.png";
constexpr float kFirstBubbleScaleFactor = 1.6f;
constexpr engine::Color4B kTextColour{116, 30, 196, 255};
// Touches come back once the reading is well over.
constexpr float kTouchLockAfterReading = 2.2f;

// Only pages of the book have a text; anything else is shown as the first page.
int shownPage(int selected) { return PageCatalog::isPage(selected) ? selected : PageCatalog::kFirstPage; }

// Page 3 gives "Zuriziradozuz_sound_3.mp3". The buffer has room for any int: 24 fixed characters,
// at most 11 for the number and the closing null.
std::string narrationFileOf(int page) {
    char name[64];
    std::snprintf(name, sizeof name, "Zuriziradozuz_sound_%d.mp3", page);
    return name;
}

}  // namespace

bool TextView::init() {
    if (!ScreenLayer::init()) return false;
    const int page = shownPage(SelectedStory);
    // Has to run before the touch lock below is computed, because it sets readingTime.
    chooseParagraph(page);
    narrationFile = narrationFileOf(page);
    createLabel();
    createBubble();
    engine::log("SelectedStory ::%d", page);
    placeForPage(page);
    wireListeners();
    DisableTouch();
    // The lock counts from the popup's creation, not from StartStory: page 1 gets 10.76 + 2.2 =
    // 12.96 s.
    scheduleEnableTouch(readingTime + kTouchLockAfterReading);
    return true;
}

// The index is not checked here, so the caller passes a page that shownPage has already mapped
// into the book.
void TextView::chooseParagraph(int page) {
    const PageText& text = kPageTexts[page];
    storyText = text.paragraph;
    readingTime = text.readingTime;
    // Page 0 has no replay button, so its entry stays 0.
    if (page != PageCatalog::kFirstPage) Duration_Sound[page] = readingTime;
}

void TextView::createLabel() {
    storyLabel = engine::Label::createWithTTF("", kFontFile, kFontSize, kFirstLabelBox, engine::TextHAlignment::LEFT,
                                              engine::TextVAlignment::TOP);
    storyLabel->setTextColor(kTextColour);
    // With the anchor at the top centre, the first line stays put when placeForPage gives the
    // label a box of another height.
    storyLabel->setAnchorPoint(Vec2(0.5f, 1.0f));
    storyLabel->setPosition(kFirstLabelPosition);
    addChild(storyLabel, kLabelZ);
}

// Position and scale set here are provisional; placeForPage replaces both before init returns.
void TextView::createBubble() {
    bubbleSprite = createSprite(this, kFirstBubbleFile, 392, float(600 + 3 * I5_Width), kBubbleZ);
    bubbleSprite->setScale(kFirstBubbleScaleFactor * meanLayoutScale());
}

// Works without a popup, from the table and the layout globals as they are at the call. With
// isIphone5 set the row's scale is used as it is; otherwise a factor of 1.6 and a mean layout
// scale of 1.25 give 2.0.
TextView::PageLayout TextView::layoutOf(int page) {
    const PageText& text = kPageTexts[shownPage(page)];
    return {
        text.paragraph,        text.labelBox.value_or(kFirstLabelBox),
        text.label.resolve(),  text.bubbleFile ? text.bubbleFile : kFirstBubbleFile,
        text.bubble.resolve(), isIphone5 ? text.tallLayoutBubbleScale : text.bubbleMeanScaleFactor * meanLayoutScale()};
}

void TextView::placeForPage(int page) {
    const PageLayout layout = layoutOf(page);
    storyLabel->setDimensions(layout.labelBox.width, layout.labelBox.height);
    storyLabel->setPosition(layout.labelPosition);
    bubbleSprite->setPosition(layout.bubblePosition);
    // The names are compared by content, so the texture is exchanged only for a row with a
    // different picture, here the last page.
    if (layout.bubbleFile != kFirstBubbleFile) bubbleSprite->setTexture(layout.bubbleFile);
    bubbleSprite->setScale(layout.bubbleScale);
}

// Nothing from an earlier run is cancelled, so call it again only after that run has ended;
// otherwise two typings write to the same label in turn.
void TextView::StartStory(float delay) {
    scheduleNarration(delay);
    scheduleTyping(delay);
}

void TextView::scheduleNarration(float delay) {
    // The file name is copied into the callback, which then needs nothing from the popup when it
    // fires.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([file = narrationFile] { playEffect(file); })}));
}

// Character i (from 0) shows at delay + i × readingTime / n, so the whole paragraph stands
// one step before the narration ends. The label keeps whatever it showed until the first one.
void TextView::scheduleTyping(float delay) {
    // An empty paragraph would make the step below a division by zero.
    if (storyText.empty()) return;
    // Page 0 has 36 characters in 2.89 s, a step of about 0.08 s, so the last one shows at about
    // 2.81 s. Bytes are counted and cut one at a time, which suits the plain ASCII paragraphs; a
    // multi-byte character would be split.
    const double step = double(readingTime) / double(storyText.size());
    std::string prefix;
    for (std::size_t i = 0; i < storyText.size(); ++i) {
        prefix += storyText[i];
        engine::Label* label = storyLabel;
        // Every callback holds the whole text up to its character, so a slow frame that runs
        // several of them still ends with the right text.
        storyLabel->runAction(
            engine::Sequence::create({engine::DelayTime::create(double(delay) + double(i) * step),
                                      engine::CallFunc::create([label, text = prefix] { label->setString(text); })}));
    }
}
