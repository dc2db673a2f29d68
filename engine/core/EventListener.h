/*
 * Holds what the dispatcher needs to know of a listener: whether it is enabled, whether it is
 * registered, and its node. The dispatcher sets the last two when adding and removing.
 */
#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }

protected:
    EventListener() = default;

private:
    bool enabled_ = true;
    bool registered_ = false;
    // Not retained.
    Node* node_ = nullptr;
};

}  // namespace engine
