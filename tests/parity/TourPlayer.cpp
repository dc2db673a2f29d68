/*
 * Drives the book inside the test's own process, on a 768 by 1024 view set up before the launch.
 * playTo() walks the tour's commands and turns them into calls of frames(), tap() and backKey();
 * frames() is where the director is stepped, and tap() goes through it too. The director is
 * reached through one shared instance, so it is reset before the launch and again at the end.
 */
#include "parity/TourPlayer.h"

#include "BookModule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "host/runner/RunnerServices.h"
#include "host/runner/ScriptParser.h"

namespace parity {
namespace {
using namespace engine;
constexpr float kDesignWidth = 768, kDesignHeight = 1024;
constexpr int kBackKey = 6;
Director* director() { return Director::getInstance(); }
}  // namespace

TourPlayer::TourPlayer(const std::string& dataFolder) : trace_([] { return director()->getTotalTime(); }) {
    options_.headless = true;
    options_.assets = PB_ASSET_DIR;
    options_.data = dataFolder;
    options_.seed = 1;
    services_ = std::make_unique<runner::RunnerServices>(options_, false, trace_, console_);
    director()->reset();
    app_.reset(book::nativeInit());
    GLView* view = GLView::createWithFrameSize("tour", Size(kDesignWidth, kDesignHeight));
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::EXACT_FIT);
    director()->setOpenGLView(view);
    app_->applicationDidFinishLaunching();
}

// The director is reset while the app and the services still exist; the services go last, as they
// were made first.
TourPlayer::~TourPlayer() {
    director()->reset();
    AutoreleasePool::instance().drain();
    app_.reset();
    services_.reset();
}

bool TourPlayer::playTo(const std::string& shot) {
    const auto script = runner::ScriptParser::parseFile(PB_SOURCE_DIR "/host/desktop/tour.pbs");
    using Kind = runner::ScriptCommand::Kind;
    while (nextCommand_ < script.commands.size()) {
        // The index moves on before the command runs, so a shot that was found is already behind:
        // asking for the same name again looks for a later one.
        const runner::ScriptCommand& command = script.commands[nextCommand_++];
        switch (command.kind) {
            // Rounds to the nearest frame: 0.33 s is 19.8 frames, and 20.3 cut to an int gives 20.
            case Kind::Wait: frames(static_cast<int>(command.seconds * 60 + 0.5)); break;
            case Kind::Tap: tap(command.point.x, command.point.y); break;
            case Kind::KeyBack: backKey(); break;
            case Kind::Shot:
                if (command.name == shot) return true;
                break;
            default: break;  // the tour's other commands do not change the screens played here
        }
    }
    return false;
}

void TourPlayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        director()->mainLoop(1.0 / 60);
        AudioEngine::getInstance()->update();
        // Calling an empty std::function throws, hence the test.
        if (afterFrame_) afterFrame_();
    }
}

void TourPlayer::tap(float x, float y) {
    GLView* view = director()->getOpenGLView();
    const Vec2 pixel = view->designToView(Vec2(x, y));
    view->handleTouchBegan(0, pixel);
    frames(1);
    view->handleTouchEnded(0, pixel);
    frames(1);
}

// Runs no frame itself, unlike tap(): the key waits for the tour's next wait or tap.
void TourPlayer::backKey() { director()->getOpenGLView()->handleKeyReleased(kBackKey); }

Scene* TourPlayer::scene() const { return director()->getRunningScene(); }

}  // namespace parity
