// The instant actions: show, hide, place, call.
#include "engine/core/CallFunc.h"
#include "engine/core/Hide.h"
#include "engine/core/Node.h"
#include "engine/core/Place.h"
#include "engine/core/Show.h"

namespace engine {
namespace {
// The action comes back autoreleased, so a caller who wants to keep it must retain it.
template <typename T>
T* make() {
    auto* action = new T();
    action->autorelease();
    return action;
}
}  // namespace

Show* Show::create() { return make<Show>(); }
void Show::execute() { getTarget()->setVisible(true); }

Hide* Hide::create() { return make<Hide>(); }
void Hide::execute() { getTarget()->setVisible(false); }

Place* Place::create(const Vec2& position) {
    auto* a = make<Place>();
    a->position_ = position;
    return a;
}
// The node's position is overwritten outright and its old one is not kept, so a second run has the
// same result.
void Place::execute() { getTarget()->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = make<CallFunc>();
    a->function_ = std::move(function);
    return a;
}
void CallFunc::execute() {
    // Calling an empty std::function throws, so an action made with one does nothing here.
    if (function_) function_();
}

}  // namespace engine
