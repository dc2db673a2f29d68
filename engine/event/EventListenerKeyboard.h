/*
 * Carries its two key callbacks as public fields that start out empty; calling an empty
 * `std::function` throws, so test one before invoking it.
 */
#pragma once
#include <functional>

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"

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
