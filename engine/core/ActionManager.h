#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. An action run during a frame first advances
// in the next frame; a finished action is removed in the frame it finishes.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void update(double dt, std::uint64_t frame);
    void removeAll();

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null: removed while iterating
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void detach(Entry& entry, std::size_t index);
    void removeMatching(const Node* target, const std::function<bool(const Action*)>& match);
    void compact();

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
