/*
 * Keeps one entry per node that has actions, listed in entries_ for ordered iteration and in
 * index_ for lookup by node. An entry holds one reference to its node and one to each action in
 * its list. Removals end in detach(), which stops the action and leaves a null slot behind.
 * compact() later closes those gaps, deletes entries with nothing left and releases their nodes,
 * so a node stays alive at least as long as its entry.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAll(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        // The paused argument counts just for a new entry. A node that already has one keeps its
        // current pause state, whatever is passed here.
        entry = new Entry;
        entry->target = target;
        entry->paused = paused;
        target->retain();
        entries_.push_back(entry);
        index_[target] = entry;
    }
    // This reference belongs to the list and is given back in detach().
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    // The slot is emptied before stop() runs, so a callback that tries to remove the same action
    // no longer finds it and cannot release it twice. The vector keeps its length, which keeps the
    // positions used by a running update() valid.
    entry.actions[index] = nullptr;
    dirty_ = true;
    if (!action->isStopped()) action->stop();
    action->release();
    // Emptied slots and entries are swept at the next update, so removing many
    // actions one by one stays linear.
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The entry is looked up through the action's own target, so an action whose target has no
    // entry is ignored.
    Entry* entry = find(action->getTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) detach(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeMatching(target, [](const Action*) { return true; });
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    // Removes the first match alone; later actions with the same tag keep running.
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeMatching(target, [tag](const Action* a) { return a->getTag() == tag; });
}

void ActionManager::removeMatching(const Node* target, const std::function<bool(const Action*)>& match) {
    const Entry* entry = find(target);
    if (!entry) return;
    // Matches are collected first because stopping an action may change the list being walked. The
    // references keep each one alive until its turn, and one that has meanwhile been removed is
    // simply not found by removeAction().
    std::vector<RefPtr<Action>> doomed;
    for (Action* action : entry->actions)
        if (action && match(action)) doomed.emplace_back(action);
    for (auto& action : doomed) removeAction(action.get());
}

// Returns the earliest added match, without a new reference: with tags 3, 7, 7 a search for 7
// gives the second action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

// Counts the slots still in use, so actions of a paused node are included and removed ones
// awaiting the sweep are not.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const Entry* entry : entries_) n += getNumberOfRunningActionsInTarget(entry->target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(double dt, std::uint64_t frame) {
    compact();
    ++iterating_;
    // Entries and actions added while iterating are visited too; their start frame keeps them still.
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        // Positions rather than iterators are used in both loops, since an action may add others
        // and make either vector reallocate.
        Entry* entry = entries_[e];
        if (entry->paused) continue;
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (!action || action->startFrame() == frame) continue;
            // The action may remove itself while it advances, which drops the list's reference;
            // this one keeps it valid for the checks below.
            action->retain();
            action->advance(dt);
            if (action->isDone() && !action->isStopped()) {
                auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
                if (it != entry->actions.end()) detach(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
            }
            action->release();
            // An action can pause its own node, and the node's remaining actions then wait as
            // well.
            if (entry->paused) break;
        }
    }
    --iterating_;
    if (!iterating_) compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    // Cleared before any node is released, so a removal triggered by a release marks the lists for
    // another sweep.
    dirty_ = false;
    std::vector<Node*> emptied;
    for (Entry* entry : entries_) {
        auto& a = entry->actions;
        a.erase(std::remove(a.begin(), a.end(), nullptr), a.end());
        if (a.empty()) emptied.push_back(entry->target);
    }
    if (emptied.empty()) return;
    // Surviving entries are copied in their old order, so nodes keep their turn in update().
    std::vector<Entry*> kept;
    kept.reserve(entries_.size());
    for (Entry* entry : entries_) {
        if (entry->actions.empty()) {
            index_.erase(entry->target);
            delete entry;
        } else {
            kept.push_back(entry);
        }
    }
    entries_.swap(kept);
    // Releasing a target can destroy it, whose destructor may call back in here.
    for (Node* target : emptied) target->release();
}

void ActionManager::removeAll() {
    // Removing actions can run callbacks that change entries_, so the nodes are listed and held
    // beforehand.
    std::vector<RefPtr<Node>> targets;
    for (const Entry* entry : entries_) targets.emplace_back(entry->target);
    for (auto& target : targets) removeAllActionsFromTarget(target.get());
    // The entries still hold their own references here, so the nodes are let go in compact(),
    // after the lists are consistent again.
    targets.clear();
    compact();
}

}  // namespace engine
