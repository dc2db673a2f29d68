#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Event.h"
#include "engine/core/Touch.h"

namespace engine {

class EventListener;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to listeners bound to nodes. The node drawn on top
// is asked first. Nothing reaches a listener whose node is not in the running
// scene, and nothing at all while a scene transition runs.
class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::size_t listenerCount() const;

    // Locations are design-space points; `view` is the window pixel the host reported.
    void dispatchTouchBegan(int id, Vec2 view, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 view, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 view, Vec2 location);
    // The system took the touch away (a gesture elsewhere, a call): claimers hear a cancel, not an end.
    void dispatchTouchCancelled(int id, Vec2 view, Vec2 location);
    void dispatchKeyReleased(KeyCode key);
    void dispatchKeyPressed(KeyCode key);

private:
    bool accepts(const EventListener* listener) const;
    template <typename T>
    std::vector<T*> listenersInPriorityOrder() const;
    void finishTouch(int id, Vec2 view, Vec2 location, bool ended);

    std::vector<EventListener*> listeners_;
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<EventListenerTouchOneByOne*> claimedBy;  // retained
    };
    std::map<int, ActiveTouch> touches_;
    bool enabled_ = true;
};

}  // namespace engine
