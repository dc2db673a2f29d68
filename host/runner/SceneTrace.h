#pragma once
#include <string>

#include "host/runner/Trace.h"

namespace engine {
class Scene;
}

namespace runner {

// The screen a scene shows: each screen layer is named after its class, and the first named
// child of the scene names it (empty for a scene without one, such as a transition).
std::string screenName(engine::Scene* scene);

// Traces a new running scene as every runner host does: a transition as a `transition` event
// when it starts (with the screen it leads to), any other scene as a `scene` event with its
// screen's name. Returns that name; empty for a transition.
std::string traceScene(Trace& trace, engine::Scene* scene);

}  // namespace runner
