#pragma once
// The navigation overlay every page lays over its picture: the top-left button (home screen
// from page 0, page 0 from the others), the next button, and the replay button, which reads
// the paragraph aloud again once the page's own reading is over. Everything is decided from
// SelectedStory and Duration_Sound, which the page and its text popup set first. Touches are
// not swallowed: the page under the overlay sees every touch too.
#include "ScreenLayer.h"

namespace engine {
class Sprite;
}

class CommonClass : public ScreenLayer {
public:
    // What the last button tap asked Redirect to do.
    enum RedirectTarget { kNoRedirect = 0, kRedirectBack = 1, kRedirectNext = 2 };

    static constexpr int kHomeButtonTag = 10;
    static constexpr float kTransitionSeconds = 1.0f;
    static constexpr float kRedirectDelay = 0.5f;

    static CommonClass* create() { return createScreen<CommonClass>(); }
    static engine::Scene* createScene() { return createSceneWith<CommonClass>(); }

    CommonClass() : ScreenLayer({"CommonClass", "otherbutton.mp3", kTouchEndLine}) {}
    bool init() override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    void Create_PlayArea();
    void Redirect();
    // Touches off now and back on after `seconds`, whatever re-enable was pending.
    void Touch_Method(float seconds);

    int getRedirectTarget() const { return redirectTarget; }
    engine::Sprite* getHomeButton() const { return homeButton; }
    engine::Sprite* getNextButton() const { return nextButton; }
    engine::Sprite* getReplayButton() const { return replayButton; }

private:
    void createButtons();
    void adjustForPage(int page);
    void dimReplayFor(float seconds);
    static bool hits(engine::Sprite* button, const engine::Vec2& point);
    void onHomeTapped();
    void onNextTapped();
    void onReplayTapped();
    void runTapPulse(engine::Sprite* button);
    void playClick();

    int redirectTarget = kNoRedirect;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* replayButton = nullptr;
};
