/*
 * Plays one script line into the engine: touches and the back key go through the director's GL
 * view, lifecycle lines to the application, host lines to the caller's function.
 */
#include "host/runner/ScriptInput.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace runner {
using Kind = ScriptCommand::Kind;

bool ScriptInput::apply(const ScriptCommand& command, engine::Application& app, const Deliver& deliver) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Worked out before the kind is looked at, so a GL view must exist even for a line without a
    // point.
    const engine::Vec2 pixel = view->designToView(command.point);
    switch (command.kind) {
        case Kind::Down: view->handleTouchBegan(command.finger, pixel); return true;
        case Kind::Move: view->handleTouchMoved(command.finger, pixel); return true;
        case Kind::Up: view->handleTouchEnded(command.finger, pixel); return true;
        case Kind::KeyBack: view->handleKeyReleased(kBackKey); return true;
        case Kind::Background: app.applicationDidEnterBackground(); return true;
        case Kind::Foreground: app.applicationWillEnterForeground(); return true;
        case Kind::Host: deliver(command.name, command.args); return true;
        default: return false;
    }
}

bool ScriptInput::followedByFrame(Kind kind) {
    // Host is left out although apply handles it: a callback takes no frame of its own.
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::KeyBack ||
           kind == Kind::Background || kind == Kind::Foreground;
}

}  // namespace runner
