/*
 * Builds the picture once and arms one single shot whose callback replaces the scene, so control
 * passes from init to RunMyScene with no input in between.
 */
#include "SplashScreen.h"

#include "Mainscreen.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"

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
    const engine::Size window = windowSize();
    engine::Sprite* picture = engine::Sprite::create("Splash.png");
    picture->setPosition(window.width / 2, window.height / 2);
    // Each axis takes its own layout factor, so the picture is stretched out of proportion
    // wherever the two differ.
    picture->setScale(layoutScaleX(), layoutScaleY());
    addChild(picture);
}
