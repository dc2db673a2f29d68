/*
 * Gives each test its own engine state and drives it by hand: nothing advances until a test steps
 * frames through the director's main loop. Touches and keys go straight to the current view,
 * between frames. The director, search paths, log sinks and random source are process-wide, so
 * set-up replaces them and tear-down resets the director and removes the log sink.
 */
#include "support/EngineTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"

namespace testing_support {
using namespace engine;

void EngineTest::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithFrameSize("test", Size(768, 1024));
    // Window and design space start out the same size, so points map one to one until
    // setWindowSize.
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    FileUtils::getInstance()->setAssetSource(nullptr);  // a folder on this machine
    FileUtils::getInstance()->setSearchPaths({PB_TEST_DATA_DIR, PB_ASSET_DIR});
    logs = std::make_shared<MemoryLogSink>();
    Log::addSink(logs);
    // The fixed seed makes random draws repeat from run to run.
    RandomSource::install(std::make_shared<SeededRandom>(1));
}

void EngineTest::TearDown() {
    Director::getInstance()->reset();
    // Drained after the reset, so objects the reset leaves in the pool go too, while `logs` is
    // still attached.
    AutoreleasePool::instance().drain();
    Log::removeSink(logs);
    RandomSource::install(nullptr);
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
}

void EngineTest::setWindowSize(float width, float height) {
    Director::getInstance()->getOpenGLView()->setFrameSize(width, height);
}

void EngineTest::runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

// 0.02 s is 1.2 frames and runs one; 0.005 s is 0.3 and runs none.
void EngineTest::stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

Vec2 EngineTest::toView(Vec2 point) const { return Director::getInstance()->getOpenGLView()->designToView(point); }

void EngineTest::touchDown(Vec2 point, int id) {
    Director::getInstance()->getOpenGLView()->handleTouchBegan(id, toView(point));
}
void EngineTest::touchMove(Vec2 point, int id) {
    Director::getInstance()->getOpenGLView()->handleTouchMoved(id, toView(point));
}
void EngineTest::touchUp(Vec2 point, int id) {
    Director::getInstance()->getOpenGLView()->handleTouchEnded(id, toView(point));
}

void EngineTest::tap(Vec2 point) {
    touchDown(point);
    // The frame between lets the scene update while the finger is still down.
    step();
    touchUp(point);
    step();
}

void EngineTest::keyBack() { Director::getInstance()->getOpenGLView()->handleKeyReleased(6); }

double EngineTest::now() const { return Director::getInstance()->getTotalTime(); }

const std::string& EngineTest::tempDir() {
    if (tempDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pbtest-XXXXXX").string();
        // mkdtemp replaces the X's in `pattern` itself. If it fails, `tempDir_` stays empty, the
        // caller gets an empty path and the next call tries again.
        if (::mkdtemp(pattern.data())) tempDir_ = pattern;
    }
    return tempDir_;
}

}  // namespace testing_support
