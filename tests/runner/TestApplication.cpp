/*
 * Plays the part of an application whose every reaction can be read back from the log. Launching
 * makes one round of the engine's services (random numbers, host calls, store, sound) and then
 * shows the first screen. From there the screen's listeners and timers do the work: touches and
 * ticks become lines tagged "test", and releasing the back key replaces the scene through a timed
 * transition. Tests compare these lines as exact text, so changing a word or the rounding of a
 * coordinate breaks them.
 */
#include "TestApplication.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/HostCalls.h"
#include "engine/core/Layer.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/core/TransitionScene.h"
#include "engine/store/UserDefault.h"

namespace runner_test {
namespace {
using namespace engine;

// The text goes in as an argument to "%s", so a percent sign in it is not taken for a format.
void say(const std::string& text) { logTagged(LogLevel::Debug, "test", "%s", text.c_str()); }

// Coordinates are rounded to whole units, so 699.98 and 700.01 both read "700" and float noise
// cannot upset a comparison.
void sayTouch(const char* phase, const Touch* touch) {
    const Vec2 at = touch->getLocation();
    say(std::string(phase) + " " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y)));
}

// The name goes on the layer, not the scene; firstScreen finds the layer again by it.
Scene* screen(const char* name) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setName(name);
    scene->addChild(Node::create());  // unnamed: the trace names the first named child
    scene->addChild(layer);
    return scene;
}

// The transition ends itself: its own timer calls finish() after the same 0.5 seconds it was
// created with. Keep the two durations equal. The timer belongs to the transition, which is why
// capturing the bare pointer works.
void turnToSecondScreen() {
    TransitionScene* transition = TransitionScene::create(0.5, screen("SecondScreen"));
    transition->scheduleOnce([transition](float) { transition->finish(); }, 0.5f, "finish");
    Director::getInstance()->replaceScene(transition);
}

void listen(Layer* layer) {
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](Touch* touch, Event*) {
        sayTouch("down", touch);
        // Claims the touch; without true the move and up handlers would not hear of it.
        return true;
    };
    touches->onTouchMoved = [](Touch* touch, Event*) { sayTouch("move", touch); };
    touches->onTouchEnded = [](Touch* touch, Event*) { sayTouch("up", touch); };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        // Acts on release, so a key-down alone turns nothing, and other keys are ignored.
        if (key == KeyCode::KEY_BACK) turnToSecondScreen();
    };
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
}

Scene* firstScreen() {
    Scene* scene = screen("TestScreen");
    // The name must match the one given to screen() above, and the cast holds because screen()
    // puts it on a Layer.
    auto* layer = static_cast<Layer*>(scene->getChildByName("TestScreen"));
    Sprite* picture = Sprite::create("box_40x20.png");
    picture->setPosition(384, 512);
    picture->setScale(4);
    layer->addChild(picture);
    listen(layer);
    // A tick every second shows how long a run lasted.
    layer->schedule([](float) { say("tick"); }, 1.0f, "tick");
    // At 60 frames a second the first frame at or past 9.98 seconds is the 599th (9.983), one
    // before the 600th at ten seconds. The line thus tells a run of nearly full length from one
    // cut short.
    layer->scheduleOnce([](float) { say("late"); }, 9.98f, "late");
    return scene;
}

}  // namespace

bool TestApplication::applicationDidFinishLaunching() {
    say("launched");
    say("random " + std::to_string(engine::arc4random()));
    HostCalls::current().callStatic(HostClass::Activity, "call_multilang", "(Ljava/lang/String;)V",
                                    {getCurrentLanguageCode()});
    // The result is not looked at, so launching goes on whether or not the host knows the method.
    HostCalls::current().callStatic(HostClass::Activity, "noSuchMethod", "()V", {});
    UserDefault::getInstance()->setIntegerForKey("Launches", 1);
    // The quotes inside the value make the store's trace line depend on correct escaping.
    UserDefault::getInstance()->setStringForKey("Greeting", "say \"hi\"");
    UserDefault::getInstance()->flush();
    AudioEngine::getInstance()->playEffect("chime.wav", false, 1.0f, 0.0f, 0.5f);
    Director::getInstance()->runWithScene(firstScreen());
    return true;
}

void TestApplication::applicationDidEnterBackground() {
    say("background");
    AudioEngine::getInstance()->pauseAllEffects();
}

void TestApplication::applicationWillEnterForeground() {
    say("foreground");
    AudioEngine::getInstance()->resumeAllEffects();
}

// The callbacks log under their own tag, apart from the screen's "test" lines. The exception is
// isAdColonyAdAvailable, which opens a message box instead.
runner::NativeCallbacks TestApplication::callbacks() {
    runner::NativeCallbacks callbacks;
    callbacks.ScaleMyView = [](const std::string& text) {
        logTagged(LogLevel::Debug, "callback", "ScaleMyView %s", text.c_str());
    };
    callbacks.isAdColonyAdAvailable = [] { MessageBox("AdColony ad Available", "AdColony ad Available"); };
    callbacks.AdColonyVideoShown = [] { logTagged(LogLevel::Debug, "callback", "AdColonyVideoShown"); };
    callbacks.saveShareCallback = [] { logTagged(LogLevel::Debug, "callback", "Sharing Done"); };
    return callbacks;
}

}  // namespace runner_test
