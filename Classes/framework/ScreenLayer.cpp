/*
 * Connects a screen to keyboard and touch input: each listener forwards to a virtual handler, so a
 * subclass reacts by overriding it. The enable and disable methods act on the stored listeners,
 * which are null until wireListeners has run; before that they do nothing. The scheduled forms
 * call the same methods from a timer.
 */
#include "ScreenLayer.h"

#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Events.h"
#include "engine/core/Platform.h"

using engine::Event;
using engine::Touch;

ScreenLayer::ScreenLayer(const Traits& traits) : traits_(traits) {
    if (traits_.className) setName(traits_.className);
}

bool ScreenLayer::init() { return Layer::init(); }

bool ScreenLayer::onTouchesBegan(Touch*, Event*) { return true; }
void ScreenLayer::onTouchesMoved(Touch*, Event*) {}
void ScreenLayer::onTouchesEnded(Touch*, Event*) {}
void ScreenLayer::onKeyReleased(engine::KeyCode, Event*) {}

void ScreenLayer::EnableTouch() {
    if (touchListener) touchListener->setEnabled(true);
}

void ScreenLayer::DisableTouch() {
    if (touchListener) touchListener->setEnabled(false);
}

void ScreenLayer::EnabledKeyBack() {
    if (keyListener) keyListener->setEnabled(true);
}

void ScreenLayer::DisableKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

void ScreenLayer::scheduleEnableTouch(float delay) {
    scheduleOnce([this](float) { EnableTouch(); }, delay, "EnableTouch");
}

void ScreenLayer::scheduleEnabledKeyBack(float delay) {
    scheduleOnce([this](float) { EnabledKeyBack(); }, delay, "EnabledKeyBack");
}

void ScreenLayer::Tap_Sound() {
    if (traits_.clickSound) playEffect(traits_.clickSound);
}

// The silencing tag counts only beside the character, while the popup tag is looked for at every
// level up to the root. A character without a parent is never silenced; character itself must not
// be null.
bool ScreenLayer::silencesVoicesOf(const engine::Node* character) {
    const engine::Node* parent = character->getParent();
    if (parent && parent->getChildByTag(kSilencingTag)) return true;
    for (const engine::Node* above = parent; above; above = above->getParent())
        if (above->getChildByTag(kLanguagePopupTag)) return true;
    return false;
}

void ScreenLayer::Entry_Sound() { playEffect(""); }

void ScreenLayer::wireListeners(KeyBack keyBack) {
    addKeyListener(keyBack);
    addTouchListener();
}

void ScreenLayer::addKeyListener(KeyBack keyBack) {
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    if (keyBack == KeyBack::AtOnce) return;
    // Has to follow the creation above, since it acts on the stored listener. Keys then stay off
    // until the timer fires.
    DisableKeyBack();
    scheduleEnabledKeyBack(kKeyBackDelay);
}

void ScreenLayer::addTouchListener() {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchesBegan(touch, event); };
    touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
    touchListener->onTouchEnded = [this](Touch* touch, Event* event) {
        // Logged before the handler runs, so the line appears whatever an override does.
        logTouchEnd(touchPointOf(touch));
        onTouchesEnded(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    // This switches on the dispatcher as a whole, not just this listener.
    getEventDispatcher()->setEnabled(true);
}

engine::Vec2 ScreenLayer::touchPointOf(const Touch* touch) {
    // The point goes from view to GL coordinates and then into touchSpace(), so overriding
    // touchSpace() moves both the logged point and any hit test made with this one.
    const engine::Vec2 gl = engine::Director::getInstance()->convertToGL(touch->getLocationInView());
    return touchSpace()->convertToNodeSpace(gl);
}

void ScreenLayer::logTouchEnd(const engine::Vec2& point) const {
    if (!traits_.touchEndFormat) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The compiler's format check is off here, so touchEndFormat must itself take exactly two
    // doubles.
    engine::log(traits_.touchEndFormat, static_cast<double>(point.x), static_cast<double>(point.y));
#pragma GCC diagnostic pop
}
