/*
 * Places the page's three navigation buttons and turns a tap on one into a delayed scene change or
 * a new reading. init wires and locks the touches, then builds the buttons and arranges them for
 * SelectedStory. A home or next tap only records its choice in redirectTarget; Redirect reads it
 * half a second later, together with SelectedStory as it stands then. A replay tap reaches the
 * TextView through the common parent and starts it again. The actions running on the replay button
 * double as its busy flag, so any action added to that button also blocks its taps.
 */
#include "CommonClass.h"

#include "AppGlobals.h"
#include "GoogleAnalytics.h"
#include "PageCatalog.h"
#include "TextView.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"

using engine::Vec2;

namespace {

constexpr const char* kScreenName = "Quillbarrow : CommonClass";
constexpr const char* kButtonClick = "Other button.mp3";
// A button a page does not need is moved here. It stays a valid node, so hits can test all three
// buttons without null checks, and no touch on the window reaches it.
constexpr Vec2 kParked(100000, 100000);
constexpr float kTouchLockOnEntry = 1.1f;
constexpr float kTouchLockAfterHome = 1.0f;
constexpr float kTouchLockAfterNext = 2.0f;
constexpr float kRepeatedTouchLock = 1.0f;
constexpr std::uint8_t kDimmed = 150;
constexpr std::uint8_t kLit = 255;
// The replay button stays dimmed this much longer than the reading on entry.
constexpr float kEntryDimExtra = 1.0f;
constexpr float kDimTail = 0.5f;
constexpr float kLastPageHomePulseDelay = 6.52f;
constexpr float kPulseGrowth = 0.1f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseRest = 3.0f;

// Only the design point is scaled; the lift is added unscaled. With both factors 2 and I5_Width
// 30, (52, 975) becomes (104, 2010).
Vec2 topRowPosition(float x, float y) { return Vec2(x * layoutScaleX(), y * layoutScaleY() + 2.0f * float(I5_Width)); }

// The reading time the page's popup published; 0 for a page without one.
float pageReadingTime() {
    // SelectedStory is used as an array index below, so a value outside the book has to leave here
    // first.
    if (!PageCatalog::isPage(SelectedStory)) return 0;
    return Duration_Sound[SelectedStory];
}

}  // namespace

bool CommonClass::init() {
    if (!ScreenLayer::init()) return false;
    GoogleAnalytics::sendScreen(kScreenName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    wireListeners();
    DisableTouch();
    scheduleEnableTouch(kTouchLockOnEntry);
    Create_PlayArea();
    return true;
}

// createButtons comes first because the other two steps dereference the button pointers. The
// reading time is read once, here, so the popup must have published it before this layer is built:
// page 1 then gives 10.76 + 1 = 11.76 s of dimming.
void CommonClass::Create_PlayArea() {
    createButtons();
    dimReplayFor(pageReadingTime() + kEntryDimExtra);
    adjustForPage(SelectedStory);
}

void CommonClass::createButtons() {
    const char* homePicture = SelectedStory == 0 ? "Common_home.png" : "Common_menu.png";
    homeButton = createSprite(this, homePicture, topRowPosition(52, 975));
    homeButton->setScale(1.0f, 1.0f);
    homeButton->setTag(kHomeButtonTag);
    nextButton = createSprite(this, "Common_next.png", topRowPosition(722, 975));
    nextButton->setScale(1.0f, 1.0f);
    replayButton = createSprite(this, "common_rply_btn.png", topRowPosition(722, 875));
    replayButton->setScale(1.0f, 1.0f);
}

// Pages between the first and the last keep the layout from createButtons. On the last page the
// replay button moves down from y 875 to 975, into the slot the parked next button leaves free.
void CommonClass::adjustForPage(int page) {
    if (page == PageCatalog::kFirstPage) {
        ScaleInOutEffect(nextButton);
        replayButton->setPosition(kParked);
    } else if (page == PageCatalog::kLastPage) {
        ScaleInOutEffect(homeButton, kLastPageHomePulseDelay);
        nextButton->setPosition(kParked);
        replayButton->setPosition(topRowPosition(722, 975));
    }
}

// While this runs the replay button refuses taps: the reading, then a short tail.
void CommonClass::dimReplayFor(float seconds) {
    // The final delay keeps the sequence running after the button is lit, and onTouchesBegan
    // counts running actions. With 10.76 s the button lights up at 10.76 s and accepts a tap from
    // 11.26 s.
    replayButton->runAction(
        engine::Sequence::create({engine::FadeTo::create(0, kDimmed), engine::DelayTime::create(seconds),
                                  engine::FadeTo::create(0, kLit), engine::DelayTime::create(kDimTail)}));
}

bool CommonClass::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touchPointOf(touch);
    if (hits(homeButton, point)) {
        onHomeTapped();
    } else if (hits(nextButton, point)) {
        onNextTapped();
    } else if (hits(replayButton, point) && replayButton->getNumberOfRunningActions() == 0) {
        onReplayTapped();
    }
    return true;
}

bool CommonClass::hits(engine::Sprite* button, const engine::Vec2& point) {
    return button->getBoundingBox().containsPoint(point);
}

void CommonClass::onHomeTapped() {
    runTapPulse(homeButton);
    redirectTarget = kRedirectBack;
    demoClass::QELPromotion_HideMoreButton();
    // Effects are stopped before the click is played; the other way round the click would be cut
    // off as well.
    engine::AudioEngine::getInstance()->stopAllEffects();
    playClick();
    DisableTouch();
    scheduleEnableTouch(kTouchLockAfterHome);
    scheduleOnce([this](float) { Redirect(); }, kRedirectDelay, "Redirect");
}

void CommonClass::onNextTapped() {
    engine::AudioEngine::getInstance()->stopAllEffects();
    playClick();
    runTapPulse(nextButton);
    redirectTarget = kRedirectNext;
    // The 2 s lock outlasts the 0.5 s wait for Redirect plus the 1 s transition, so no second tap
    // gets in while the page is leaving.
    Touch_Method(kTouchLockAfterNext);
    // The pending 2 s re-enable is kept: this asks again but changes nothing.
    DisableTouch();
    scheduleEnableTouch(kRepeatedTouchLock);
    scheduleOnce([this](float) { Redirect(); }, kRedirectDelay, "Redirect");
}

void CommonClass::onReplayTapped() {
    // Dimming starts at once, which makes the next replay tap fail the running-action test. No
    // entry extra is added, as the narration starts without a delay.
    dimReplayFor(pageReadingTime());
    playClick();
    // The popup is looked up at each tap and its type checked. Without a parent or a TextView
    // under that tag, the tap only dims the button and clicks.
    Node* page = getParent();
    if (auto* popup = page ? dynamic_cast<TextView*>(page->getChildByTag(TextView::kTag)) : nullptr)
        popup->StartStory(0);
}

// The current scale is taken as the one to return to. From scale 1 with layout factors of 1 the
// button grows to 1.1 and shrinks back, half a second each way.
void CommonClass::runTapPulse(engine::Sprite* button) {
    const float sx = button->getScaleX();
    const float sy = button->getScaleY();
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseHalf, sx + kPulseGrowth * layoutScaleX(), sy + kPulseGrowth * layoutScaleY()),
         engine::ScaleTo::create(kPulseHalf, sx, sy), engine::DelayTime::create(kPulseRest)}));
}

void CommonClass::playClick() { playEffect(kButtonClick); }

void CommonClass::Touch_Method(float seconds) {
    DisableTouch();
    // scheduleEnableTouch leaves a pending re-enable at its old due time, so that one has to be
    // removed before the new time can count.
    unschedule("EnableTouch");
    scheduleEnableTouch(seconds);
}

void CommonClass::Redirect() {
    // A back key pressed during the wait has already started leaving this page; a second
    // scene change on top of that transition would tear both apart.
    engine::Director* director = engine::Director::getInstance();
    if (!getScene() || getScene() != director->getRunningScene()) return;
    // Stays null when no button has set a target, and then the page remains. The next page is
    // SelectedStory + 1, which relies on the last page having its next button parked.
    engine::Scene* next = nullptr;
    if (redirectTarget == kRedirectBack) next = PageCatalog::createBackScene(SelectedStory);
    if (redirectTarget == kRedirectNext) next = PageCatalog::createPageScene(SelectedStory + 1);
    if (next) director->replaceScene(engine::TransitionRoundFade::create(kTransitionSeconds, next));
}
