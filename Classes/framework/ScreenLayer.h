#pragma once
// The shape every screen of the book shares: the splash, the home screen, the eight pages,
// the navigation overlay, the text popup, the language popup and the particle layer.
//
// A screen derives from ScreenLayer, names its traits and forwards its factories:
//
//     class Story1 : public ScreenLayer {
//     public:
//         static Story1* create() { return createScreen<Story1>(); }
//         static engine::Scene* createScene() { return createSceneWith<Story1>(); }
//         Story1() : ScreenLayer({"Story1", "Other button.mp3", kTouchEndLine}) {}
//         bool init() override;
//         bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
//         void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
//     };
//
//     bool Story1::init() {
//         if (!ScreenLayer::init()) return false;  // the base layer
//         ... build the picture ...
//         wireListeners();                         // last: keys work from 1 s after entry
//         return true;
//     }
//
// - createScreen<T>() allocates without throwing, runs init() and hands the screen to the
//   autorelease pool; when allocation or init() fails it destroys the screen and returns
//   null. The constructor must be reachable from ScreenLayer (public, or befriend it).
// - createSceneWith<T>() wraps a new screen in a new scene as its only child; when the screen
//   cannot be created the scene stays empty.
// - The constructor sets the node's name to Traits::className: the desktop runner's trace
//   names the running screen by it, so it must be the class name, letter for letter.
// - wireListeners() (end of init) adds the keyboard listener disabled, schedules
//   EnabledKeyBack after 1 s, adds the one-by-one touch listener and enables the event
//   dispatcher. KeyBack::AtOnce enables the keys at once (the language popup).
// - touchPointOf(touch) is a touch's location in touchSpace() (the screen itself unless a
//   screen overrides it); before onTouchesEnded the touch-end line Traits::touchEndFormat is
//   logged with that point's x and y. The listener swallows
//   nothing: a screen claims a touch by returning true from onTouchesBegan (the default).
// - EnableTouch/DisableTouch/EnabledKeyBack/DisableKeyBack toggle the listeners; to block
//   input for a while, disable and then scheduleEnableTouch(seconds) or
//   scheduleEnabledKeyBack(seconds): single-shot timers keyed by the method's name, so a
//   pending one keeps its due time. Timers and actions die with the screen.
// - Tap_Sound plays Traits::clickSound (no loop, pitch 1, pan 0, gain 1); Entry_Sound plays
//   an effect with an empty file name, which sounds nothing; Start_Vocal is the screen's own.
// - update(float) is the engine node's, empty; no screen schedules it.
// Child nodes belong to the scene graph: screens keep plain pointers and never free them.
#include <new>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Event.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class Touch;
}

class ScreenLayer : public engine::Layer {
public:
    struct Traits {
        const char* className;       // the name the trace shows, e.g. "Mainscreen"
        const char* clickSound;      // Tap_Sound's file; null plays nothing
        const char* touchEndFormat;  // printf format given x then y (doubles); null logs nothing
    };

    // The language popup's tag under the home screen, and the tag of any child that asks the
    // screen's characters to keep quiet.
    static constexpr int kLanguagePopupTag = 2373;
    static constexpr int kSilencingTag = 8888;
    // A character starts no new voice line while its parent holds a child tagged
    // kSilencingTag, or while the language popup stands over it: a child tagged
    // kLanguagePopupTag of its parent or of any node above, so the home screen's popup quiets
    // the squirrels inside its picture layer too.
    static bool silencesVoicesOf(const engine::Node* character);

    // The touch-end lines of the screens.
    static constexpr const char* kTouchEndLine = "Vec2(POSX*%.0f,POSY*%.0f)";
    static constexpr const char* kTextViewTouchEndLine = "SelectedStory:: Vec2(POSX*%.0f,POSY*%.0f)";
    static constexpr const char* kLanguageTouchEndLine = "POSX*%0.2f,POSY*%0.2f";

    // Initialises the base layer; every screen's init calls it first.
    bool init() override;

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void EnableTouch();
    void DisableTouch();
    void EnabledKeyBack();
    void DisableKeyBack();
    void scheduleEnableTouch(float delay);
    void scheduleEnabledKeyBack(float delay);

    void Tap_Sound();
    void Entry_Sound();
    virtual void Start_Vocal() {}

protected:
    enum class KeyBack { AfterOneSecond, AtOnce };
    static constexpr float kKeyBackDelay = 1.0f;

    explicit ScreenLayer(const Traits& traits);

    template <typename Screen>
    static Screen* createScreen();
    template <typename Screen>
    static engine::Scene* createSceneWith();

    void wireListeners(KeyBack keyBack = KeyBack::AfterOneSecond);
    virtual engine::Node* touchSpace() { return this; }
    engine::Vec2 touchPointOf(const engine::Touch* touch);

    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

private:
    void addKeyListener(KeyBack keyBack);
    void addTouchListener();
    void logTouchEnd(const engine::Vec2& point) const;

    Traits traits_;
};

template <typename Screen>
Screen* ScreenLayer::createScreen() {
    Screen* screen = new (std::nothrow) Screen();
    if (!screen) return nullptr;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

template <typename Screen>
engine::Scene* ScreenLayer::createSceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(Screen::create());
    return scene;
}
