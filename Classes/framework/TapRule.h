#pragma once
// One tap target of a screen: a hit test on the touch (in the screen's touch space), a guard,
// and the response. A response starts an action on the guarded node that lasts as long as the
// reaction, so the guard refuses the target again until the reaction is over; pages keep no
// re-tap flags of their own.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

struct TapRule {
    using HitTest = std::function<bool(const engine::Vec2& touch)>;
    using Guard = std::function<bool()>;
    using Response = std::function<void(const engine::Vec2& touch)>;

    std::string target;  // what the reader taps, for reading the table
    HitTest hit = {};
    Guard guard = {};  // empty: always admitted
    Response respond = {};
    bool endsTouch = false;  // once it answers, no later rule or group looks at the touch

    bool admits(const engine::Vec2& touch) const { return hit(touch) && (!guard || guard()); }

    // Hit tests.
    static HitTest inBox(const engine::Node* node);   // its bounding box in the parent's space
    static HitTest inRect(const engine::Rect& area);  // a fixed area of the page

    // Guards.
    static Guard idle(const engine::Node* node);  // runs no action
    static Guard visible(const engine::Node* node);
    static Guard hidden(const engine::Node* node);
    static Guard idleAndVisible(const engine::Node* node);  // a tap marker's guard
    static Guard allOf(std::initializer_list<Guard> guards);

    // The usual marker target: its box, idle and visible.
    static TapRule onMarker(std::string target, const engine::Node* marker, Response respond);
};
