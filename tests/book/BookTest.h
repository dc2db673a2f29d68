#pragma once
// The book's test fixture: a headless engine with a recording host, audio engine and message
// box, a fresh store in a temporary folder, the book's fixtures found before the generated
// assets, and the globals back at their initial values.
#include <memory>
#include <string>

#include "RecordingHost.h"
#include "RecordingMessageBox.h"
#include "StoreWrites.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "support/EngineTest.h"

class AppShell;

namespace engine {
class Scene;
class UserDefault;
}  // namespace engine

class BookTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The process's application object, reporting `languageCode` as the device language.
    static AppShell& app(const std::string& languageCode = "en");
    // The launch hook as the engine calls it at start-up.
    void launch(const std::string& languageCode = "en");
    engine::UserDefault& store();
    engine::Scene* runningScene() const;
    // The name of the screen layer the running scene holds ("" when there is none).
    std::string runningScreenName() const;
    // The store's file is opened again, as by a new process.
    void restartStore();
    static void resetGlobals();

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingMessageBox> messages = std::make_shared<RecordingMessageBox>();
    std::shared_ptr<engine::RecordingAudioEngine> audio = std::make_shared<engine::RecordingAudioEngine>();
    StoreWrites storeWrites;

private:
    std::string storeFile_;
};
