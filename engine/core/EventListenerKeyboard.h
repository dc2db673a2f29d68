/*
 * A listener for key presses and releases; either callback may stay empty, and the dispatcher then
 * skips it.
 */
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

}  // namespace engine
