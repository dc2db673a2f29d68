#include "StoryPage.h"

#include <utility>

#include "AppGlobals.h"
#include "CommonClass.h"
#include "GoogleAnalytics.h"
#include "LayoutRow.h"
#include "PageCatalog.h"
#include "TextView.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"

StoryPage::StoryPage(int pageIndex)
    : TableScreen({frameOf(pageIndex).className, frameOf(pageIndex).clickSound, kTouchEndLine}),
      frame_(frameOf(pageIndex)) {}

// Pages are declared with their own index; anything else is built as page 0 rather than
// reading past the table.
PageFrame StoryPage::frameOf(int pageIndex) {
    const PageFrame* frame = PageFrame::of(pageIndex);
    return frame ? *frame : *PageFrame::of(PageCatalog::kFirstPage);
}

bool StoryPage::init() {
    if (!TableScreen::init()) return false;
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
    if (frame_.requestsInterstitial)
        scheduleOnce([this](float) { show_Full_Ad(); }, kInterstitialDelay, "show_Full_Ad");
}

void StoryPage::show_Full_Ad() { demoClass::ShowFullScreenAd(); }

CharacterChatter& StoryPage::addChatter(engine::SkeletonAnimation* character, std::vector<std::string> animations,
                                        CharacterChatter::Variant variant) {
    chatters_.push_back(std::make_unique<CharacterChatter>(character, std::move(animations), std::move(variant)));
    schedule([this](float) { randomAnimation(); }, "randomAnimation");
    return *chatters_.back();
}

void StoryPage::randomAnimation() {
    for (const auto& chatter : chatters_) chatter->randomAnimation();
}

void StoryPage::squashForTallLayout(const std::vector<std::pair<std::string, float>>& nodeScaleY) {
    if (!isIphone5) return;
    setScaleY(kTallLayoutPageScaleY);
    for (const auto& [name, scaleY] : nodeScaleY)
        if (engine::Node* found = node(name)) found->setScaleY(scaleY);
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
    engine::Scene* target = PageCatalog::createBackScene(frame_.pageIndex);
    if (target)
        engine::Director::getInstance()->replaceScene(
            engine::TransitionRoundFade::create(kBackTransitionSeconds, target));
}
