/*
 * Sets up the process-wide services that book tests run against and takes them down again. SetUp()
 * points the file lookup and the store at test folders, installs the recorders the fixture owns
 * and resets the globals; TearDown() uninstalls them before the base fixture ends. In between, a
 * test calls launch() to start the app and reads the outcome through the store, the running scene
 * and the recorders.
 */
#include "BookTest.h"

#include "AppGlobals.h"
#include "AppShell.h"
#include "BookModule.h"
#include "ScreenCatalog.h"
#include "engine/base/Value.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareOffscreen.h"
#include "engine/store/UserDefault.h"

void BookTest::SetUp() {
    EngineTest::SetUp();
    auto* files = engine::FileUtils::getInstance();
    // Folders are searched in this order, so a fixture file hides a generated asset of the same
    // name.
    files->setSearchPaths({PB_SOURCE_DIR "/tests/book/data", PB_TEST_DATA_DIR, PB_ASSET_DIR});
    files->setWritablePath(tempDir());
    storeFile_ = tempDir() + "/store.sqlite";
    engine::UserDefault::open(storeFile_);
    // Attached once the store is open, in the same order as in restartStore().
    storeWrites.attach();
    engine::HostCalls::install(host);
    engine::MessageBoxSink::install(messages);
    engine::AudioEngine::install(audio);
    engine::RenderTexture::setCanvasFactory(engine::SoftwareOffscreen::create);  // the share picture, in memory
    // The application object installs the screens when it is made; a test may build a screen first.
    ScreenCatalog::install();
    resetGlobals();
}

void BookTest::TearDown() {
    // The services outlive a single test, so each is detached or set to null here; otherwise the
    // next test would start with this one's recorders.
    StoreWrites::detach();
    engine::UserDefault::close();
    engine::HostCalls::install(nullptr);
    engine::MessageBoxSink::install(nullptr);
    engine::AudioEngine::install(nullptr);
    engine::RenderTexture::setCanvasFactory(nullptr);
    EngineTest::TearDown();
}

AppShell& BookTest::app(const std::string& languageCode) {
    auto* shell = static_cast<AppShell*>(book::nativeInit());
    // The language is set before the shell is returned, so launch() starts with it already in
    // place.
    shell->setCurrentLanguageCode(languageCode);
    return *shell;
}

void BookTest::launch(const std::string& languageCode) { app(languageCode).applicationDidFinishLaunching(); }

engine::UserDefault& BookTest::store() { return *engine::UserDefault::getInstance(); }

engine::Scene* BookTest::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

std::string BookTest::runningScreenName() const {
    engine::Scene* scene = runningScene();
    // The screen is taken to be the first child; a scene without children gives the same empty
    // name as no scene.
    if (!scene || scene->getChildrenCount() == 0) return "";
    return scene->getChildren().front()->getName();
}

void BookTest::restartStore() {
    // The same file is opened again, so values saved earlier in the test can be read back.
    engine::UserDefault::open(storeFile_);
    storeWrites.attach();
}

// Globals keep their values from test to test in one process. A ScalePixels of 100 stands for a
// scale of 1, no squash.
void BookTest::resetGlobals() {
    LanguageID = 13;
    music = 1;
    effects = 1;
    BtnScaleY = 1.0f;
    ScalePixels = 100.0f;
    isEnabledAnimationSound = true;
    isIphone5 = false;
    I5_Width = 0;
    I5_Height = 0;
    isMainScreen = false;
    SelectedStory = 0;
    for (float& seconds : Duration_Sound) seconds = 0;
}
