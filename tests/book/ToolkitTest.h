#pragma once
// The toolkit's tests run headless on the fixtures in data/toolkit: a tiny skeleton with the
// animations the tests name, small pictures, particle descriptions and voice-file stand-ins.
// Every test gets a running scene with one layer, a recording audio engine and a fresh store
// (the skeleton data cache keeps its bookkeeping there).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/store/UserDefault.h"
#include "support/EngineTest.h"

class ToolkitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({PB_SOURCE_DIR "/tests/book/data/toolkit"});
        engine::AudioEngine::install(audio);
        engine::UserDefault::open(tempDir() + "/store.sqlite");
        engine::SkeletonDataCache::forgetPreviousProcess();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    void TearDown() override {
        engine::UserDefault::close();
        EngineTest::TearDown();
        engine::AudioEngine::install(nullptr);
    }

    // Every later scene and factory sees this design space (the window follows it).
    static void setDesignSize(float width, float height) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::EXACT_FIT);
    }

    std::vector<engine::RecordingAudioEngine::Call> callsNamed(const std::string& op) const {
        std::vector<engine::RecordingAudioEngine::Call> found;
        for (const auto& call : audio->calls())
            if (call.op == op) found.push_back(call);
        return found;
    }

    std::vector<std::string> playedFiles() const {
        std::vector<std::string> files;
        for (const auto& call : callsNamed("playEffect")) files.push_back(call.file);
        return files;
    }

    std::shared_ptr<engine::RecordingAudioEngine> audio = std::make_shared<engine::RecordingAudioEngine>();
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};
