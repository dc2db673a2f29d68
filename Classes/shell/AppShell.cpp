/*
 * Carries the book through its life in the process: the constructor installs the screen factories,
 * launch runs a fixed series of steps that ends with the splash scene, and two handlers silence
 * and revive the game around a stay in the background. The steps hand on their results through
 * globals (LanguageID, towerPositions, the layout values) and through the stored scale ratio. The
 * view has to exist before the display is set up.
 */
#include "AppShell.h"

#include "AppGlobals.h"
#include "GoogleAnalytics.h"
#include "MultiLanguage.h"
#include "ScreenCatalog.h"
#include "SplashScreen.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/plist/PropertyList.h"
#include "engine/skeleton/Skeletons.h"
#include "engine/store/UserDefault.h"

#ifndef PB_TRACKING_ID
#error "PB_TRACKING_ID (the analytics tracking identifier) is a build setting"
#endif

using engine::Director;

namespace {
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
constexpr double kFrameInterval = 1.0 / 60;

// BannerRoom receives this function rather than a number, so a ratio stored later is seen at the
// next call.
float storedScaleRatio() { return engine::UserDefault::getInstance()->getFloatForKey(stored_key::Scale_Ratio); }
}  // namespace

AppShell::AppShell() { ScreenCatalog::install(); }

bool AppShell::applicationDidFinishLaunching() {
    installView();
    chooseLanguage();
    engine::SkeletonDataCache::forgetPreviousProcess();
    loadDictionary();
    seedBannerRoom();
    GoogleAnalytics::setTrackerWithTrackingId(PB_TRACKING_ID);
    fixLayoutValues();
    setUpDisplay();
    Director::getInstance()->runWithScene(SplashScreen::createScene());
    return true;
}

void AppShell::applicationDidEnterBackground() {
    Director::getInstance()->pause();
    auto* audio = engine::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->setEffectsVolume(0);
    // The music keeps its place; only its volume goes.
    audio->setBackgroundMusicVolume(0);
}

void AppShell::applicationWillEnterForeground() {
    Director::getInstance()->resume();
    auto* audio = engine::AudioEngine::getInstance();
    audio->resumeAllEffects();
    // A channel the reader switched off stays silent.
    if (music == 1) audio->setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio->setEffectsVolume(1.0f);
}

void AppShell::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

void AppShell::installView() {
    Director* director = Director::getInstance();
    // An existing view is kept, so a second launch in the same process does not make another.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("AndroidSampleProject"));
}

void AppShell::chooseLanguage() {
    LanguageID = launchLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
}

void AppShell::loadDictionary() {
    engine::Dictionary* dictionary = engine::PropertyList::readDictionary(kMultiLanguageFile);
    // Retained before the old dictionary is released: when both are the same object, releasing
    // first could destroy it while it is still wanted.
    if (dictionary) dictionary->retain();
    // A second launch in the same process hands back the first one's dictionary.
    if (towerPositions) towerPositions->release();
    // A failed read leaves null here, and text lookups then find nothing.
    towerPositions = dictionary;
}

void AppShell::seedBannerRoom() {
    auto* store = engine::UserDefault::getInstance();
    // Every launch starts again at the full height, whatever ratio the last run stored. The value
    // is written before the reader function is installed, so that function cannot hand out the old
    // one.
    store->setFloatForKey(stored_key::Scale_Ratio, 1.0f);
    store->setBoolForKey(stored_key::Ad_Gravity_Bottom, true);
    store->flush();
    engine::BannerRoom::install(storedScaleRatio);
}

void AppShell::fixLayoutValues() {
    isIphone5 = true;
    I5_Width = 44;
    BtnScaleY = 0.8f;
}

void AppShell::setUpDisplay() {
    Director* director = Director::getInstance();
    director->setDisplayStats(false);
    setAnimationInterval(static_cast<float>(kFrameInterval));
    // The view is used without a null check, which relies on installView() having run earlier in
    // the launch.
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                       engine::ResolutionPolicy::EXACT_FIT);
}
