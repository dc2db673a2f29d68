#include "SplashScreen.h"

#include "Mainscreen.h"
#include "demoClass.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

namespace {
// The layout scale of the design space: 1.0 across and up in the book's 768 × 1024 portrait.
engine::Vec2 layoutScale(engine::Size window) {
    const float x = window.width < window.height ? window.width / 768 : window.width / 1024;
    const float y = window.width > window.height ? window.height / 768 : window.height / 1024;
    return {x, y};
}
}  // namespace

bool SplashScreen::init() {
    if (!ScreenLayer::init()) return false;
    demoClass::QELPromotion_HideMoreButton();
    addPicture();
    scheduleOnce([this](float dt) { RunMyScene(dt); }, kShowSeconds, "RunMyScene");
    return true;
}

void SplashScreen::RunMyScene(float) {
    // The host may have brought its promotion back during the second.
    demoClass::QELPromotion_HideMoreButton();
    engine::Director::getInstance()->replaceScene(Mainscreen::createScene());
}

void SplashScreen::addPicture() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* picture = engine::Sprite::create("Splash.png");
    picture->setPosition(window.width / 2, window.height / 2);
    const engine::Vec2 scale = layoutScale(window);
    picture->setScale(scale.x, scale.y);
    addChild(picture);
}
