#pragma once
#include <functional>

#include "engine/core/EventListener.h"

namespace engine {

class Event;
class Touch;

// A touch listener that sees one touch at a time. Returning true from
// `onTouchBegan` claims the touch: its moves and its end come here too.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener that claims a touch hides it from the listeners below.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
};

}  // namespace engine
