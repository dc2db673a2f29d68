/*
 * Carries what story pages share: entry, text view and common overlay, delayed vocal start, tap
 * dispatch, idle chatter and leaving by the back key. The PageFrame picked by index supplies the
 * names, z orders and flags that steer these steps. init enters the page, builds its picture and
 * only then wires the listeners, so touches find the picture in place. Nodes made from layout rows
 * are kept by name in nodes_, through which the typed getters find them.
 */
#include "StoryPage.h"

#include <utility>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "CommonClass.h"
#include "GoogleAnalytics.h"
#include "LayoutRow.h"
#include "PageCatalog.h"
#include "TextView.h"
#include "demoClass.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionRoundFade.h"
#include "engine/skeleton/SkeletonAnimation.h"

// The base class is constructed before frame_, so its arguments call frameOf instead of reading
// the member.
StoryPage::StoryPage(int pageIndex)
    : ScreenLayer({frameOf(pageIndex).className, frameOf(pageIndex).clickSound, kTouchEndLine}),
      frame_(frameOf(pageIndex)) {}

// Pages are declared with their own index; anything else is built as page 0 rather than
// reading past the table.
PageFrame StoryPage::frameOf(int pageIndex) {
    const PageFrame* frame = PageFrame::of(pageIndex);
    return frame ? *frame : *PageFrame::of(PageFrame::kFirstPage);
}

bool StoryPage::init() {
    if (!ScreenLayer::init()) return false;
    enterPage();
    buildPicture();
    scheduleEntryCallbacks();
    return true;
}

void StoryPage::enterPage() {
    if (frame_.clearsMainScreenFlag) isMainScreen = false;
    GoogleAnalytics::sendScreen(frame_.screenName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    // The popup and the overlay read it while they build themselves.
    SelectedStory = frame_.pageIndex;
    addTextView();
    addCommonClass();
}

void StoryPage::addTextView() {
    textView_ = TextView::create();
    // Without a text view the page still opens; textView_ stays null.
    if (!textView_) return;
    addChild(textView_, frame_.textViewZ);
    textView_->setTag(TextView::kTag);
    textView_->StartStory(kStartStoryDelay);
}

void StoryPage::addCommonClass() {
    commonClass_ = CommonClass::create();
    if (commonClass_) addChild(commonClass_, frame_.commonClassZ);
}

void StoryPage::scheduleEntryCallbacks() {
    scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelay, "Start_Vocal");
    wireListeners();
    if (frame_.requestsInterstitial) scheduleOnce([this](float) { show_Full_Ad(); }, kInterstitialDelay, "show_Full_Ad");
}

void StoryPage::show_Full_Ad() { demoClass::ShowFullScreenAd(); }

// Null means that no row of that name was placed or that its row made no node, so callers must
// check.
engine::Node* StoryPage::node(const std::string& name) const {
    const auto found = nodes_.find(name);
    return found == nodes_.end() ? nullptr : found->second;
}

engine::Sprite* StoryPage::sprite(const std::string& name) const { return nodeAs<engine::Sprite>(name); }

engine::SkeletonAnimation* StoryPage::skeleton(const std::string& name) const {
    return nodeAs<engine::SkeletonAnimation>(name);
}

AnimationMaster* StoryPage::controller(const std::string& name) const { return nodeAs<AnimationMaster>(name); }

void StoryPage::placeRows(const std::vector<LayoutRow>& rows) {
    for (const LayoutRow& row : rows) placeRow(row);
}

engine::Node* StoryPage::placeRow(const LayoutRow& row) {
    engine::Node* made = row.createIn(this);
    // When two rows share a name, the later node takes over the lookup. A row that makes nothing
    // leaves an earlier entry as it was.
    if (made) nodes_[row.name()] = made;
    return made;
}

void StoryPage::addTaps(TapChain group) { taps_.push_back(std::move(group)); }

ChatterFamilyA& StoryPage::addChatter(engine::SkeletonAnimation* character, std::vector<std::string> animations,
                                      ChatterFamilyA::Variant variant) {
    chatters_.push_back(std::make_unique<ChatterFamilyA>(character, std::move(animations), std::move(variant)));
    schedule([this](float) { randomAnimation(); }, "randomAnimation");
    // The chatter is held by pointer, so this reference stays valid when later calls make the
    // vector grow.
    return *chatters_.back();
}

void StoryPage::randomAnimation() {
    for (const auto& chatter : chatters_) chatter->randomAnimation();
}

void StoryPage::squashForTallLayout(const std::vector<std::pair<std::string, float>>& nodeScaleY) {
    // Other layouts keep their scales. Names without a node are passed over.
    if (!isIphone5) return;
    setScaleY(kTallLayoutPageScaleY);
    for (const auto& [name, scaleY] : nodeScaleY)
        if (engine::Node* found = node(name)) found->setScaleY(scaleY);
}

bool StoryPage::onTouchesBegan(engine::Touch*, engine::Event*) {
    // A match in one group does not keep the touch from the next; only the rules inside a group
    // can exclude each other.
    for (const TapChain& group : taps_) group.answer(touchPoint);
    return true;
}

void StoryPage::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    leaveByBackKey();
}

// The music keeps playing; everything the page scheduled and every effect stops first.
void StoryPage::leaveByBackKey() {
    if (frame_.clearsMainScreenFlag) isMainScreen = false;
    DisableKeyBack();
    DisableTouch();
    unscheduleAllCallbacks();
    engine::AudioEngine::getInstance()->stopAllEffects();
    // Page 3 goes back to the first page, and the first page goes back to Mainscreen.
    engine::Scene* target = PageCatalog::createBackScene(frame_.pageIndex);
    if (target) engine::Director::getInstance()->replaceScene(engine::TransitionRoundFade::create(kBackTransitionSeconds, target));
}
