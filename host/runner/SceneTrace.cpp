/*
 * Turns a scene into one trace line, telling a transition from an ordinary scene by its dynamic
 * type and taking the screen's name from the scene's first named child.
 */
#include "host/runner/SceneTrace.h"

#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

namespace runner {

std::string screenName(engine::Scene* scene) {
    if (!scene) return {};
    for (engine::Node* child : scene->getChildren())
        if (!child->getName().empty()) return child->getName();
    return {};
}

std::string traceScene(Trace& trace, engine::Scene* scene) {
    // A null scene fails this cast as well, so it is traced as a `scene` event with an empty name.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        trace.write(trace.event("transition")
                        .text("name", transition->getTransitionName())
                        .number("duration", transition->getDuration())
                        .text("to", screenName(transition->getInScene())));
        return {};
    }
    const std::string name = screenName(scene);
    trace.write(trace.event("scene").text("name", name));
    return name;
}

}  // namespace runner
