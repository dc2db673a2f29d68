/*
 * Makes the hit tests and guards as closures that read a node's state when the touch comes, not
 * when the table is built. They hold plain pointers, so the node must outlive its rule.
 */
#include "TapRule.h"

#include <utility>
#include <vector>

#include "engine/core/SceneGraph.h"

using engine::Node;
using engine::Vec2;

TapRule::HitTest TapRule::inBox(const Node* node) {
    return [node](const Vec2& touch) { return node->getBoundingBox().containsPoint(touch); };
}

TapRule::HitTest TapRule::inRect(const engine::Rect& area) {
    // The area is copied, so a temporary rectangle may be passed.
    return [area](const Vec2& touch) { return area.containsPoint(touch); };
}

TapRule::Guard TapRule::idle(const Node* node) {
    return [node] { return node->getNumberOfRunningActions() == 0; };
}

TapRule::Guard TapRule::visible(const Node* node) {
    return [node] { return node->isVisible(); };
}

TapRule::Guard TapRule::hidden(const Node* node) {
    return [node] { return !node->isVisible(); };
}

TapRule::Guard TapRule::idleAndVisible(const Node* node) { return allOf({idle(node), visible(node)}); }

TapRule::Guard TapRule::allOf(std::initializer_list<Guard> guards) {
    // The guards are copied into a vector because the initializer list's own array ends with the
    // call. An empty list admits every touch.
    return [all = std::vector<Guard>(guards)] {
        for (const Guard& guard : all)
            if (!guard()) return false;
        return true;
    };
}

TapRule TapRule::onMarker(std::string target, const Node* marker, Response respond) {
    return TapRule{std::move(target), inBox(marker), idleAndVisible(marker), std::move(respond)};
}
