/*
 * Delivers touches and keys to registered listeners, holding a reference to each while it is
 * registered. A touch that begins is offered to the accepting listeners from the top-most node
 * down; those that claim it are stored under its id, and its moves and its end go to them alone.
 * Acceptance is tested again just before a callback, because an earlier callback may have removed
 * or disabled the listener. The lists built for a dispatch hold extra references, which the
 * dispatch loop must release.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {

// Numbers the nodes in the order a visit draws them.
void numberInDrawOrder(Node* node, int& next) {
    // Children below zero are drawn before their parent, the others after it. With children at -1
    // and 2, the first gets 0, the node 1 and the last 2. The split relies on the list being
    // sorted by ascending z.
    const auto& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], next);
    node->setDrawOrder(next++);
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], next);
}

}  // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The node is stored as a plain pointer, so its listeners must be removed before it dies. A
// listener already registered is ignored and stays with its first node.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered()) return;
    listener->retain();
    listener->setAssociatedNode(node);
    listener->setRegistered(true);
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // A claim holds a reference of its own, released here apart from the one taken at
    // registration. That one goes last, since it may destroy the listener.
    for (auto& [id, active] : touches_) {
        auto& claimed = active.claimedBy;
        auto c = std::find(claimed.begin(), claimed.end(), listener);
        if (c != claimed.end()) {
            claimed.erase(c);
            listener->release();
        }
    }
    listener->setRegistered(false);
    listener->setAssociatedNode(nullptr);
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Removal erases from listeners_, so the matches are gathered first instead of being removed
    // during the walk.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->getAssociatedNode() == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
    touches_.clear();
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::accepts(const EventListener* listener) const {
    if (!listener->isEnabled() || !listener->isRegistered()) return false;
    const Node* node = listener->getAssociatedNode();
    Director* director = Director::getInstance();
    return node && node->isRunning() && node->getScene() == director->getRunningScene();
}

template <typename T>
std::vector<T*> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<T*> found;
    for (EventListener* l : listeners_) {
        if (auto* typed = dynamic_cast<T*>(l); typed && accepts(l)) found.push_back(typed);
    }
    // Draw numbers serve only to compare listeners, so with a single one the walk through the
    // scene is skipped.
    if (found.size() > 1) {
        int next = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawOrder(scene, next);
        // Top-most first; listeners of one node keep their order of registration.
        std::stable_sort(found.begin(), found.end(), [](T* a, T* b) {
            return a->getAssociatedNode()->getDrawOrder() > b->getAssociatedNode()->getDrawOrder();
        });
    }
    // Keeps the listeners alive while callbacks run, even if one callback unregisters another
    // listener.
    for (T* l : found) l->retain();
    return found;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 view, Vec2 location) {
    if (!enabled_ || Director::getInstance()->isInputBlocked()) return;
    // An id that begins again without having ended has its old claimers cancelled first, which
    // also releases their references.
    if (touches_.count(id)) finishTouch(id, view, location, false);
    ActiveTouch& active = touches_[id];
    active.touch = std::make_unique<Touch>(id, view, location);
    Touch* touch = active.touch.get();
    Event event(Event::Type::Touch);
    bool swallowed = false;
    for (EventListenerTouchOneByOne* l : listenersInPriorityOrder<EventListenerTouchOneByOne>()) {
        if (!swallowed && accepts(l) && l->onTouchBegan && l->onTouchBegan(touch, &event)) {
            // The callback may have ended this touch or cleared the listeners, so the entry is
            // looked up again; if it is gone, no claim is recorded.
            auto it = touches_.find(id);
            if (it != touches_.end()) {
                l->retain();
                it->second.claimedBy.push_back(l);
            }
            swallowed = l->isSwallowTouches();
        }
        l->release();
    }
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 view, Vec2 location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // The position is updated before the input check, so it stays current while input is off.
    it->second.touch->moveTo(view, location);
    if (!enabled_ || Director::getInstance()->isInputBlocked()) return;
    Touch* touch = it->second.touch.get();
    // A copy with references of its own, because a callback may change claimedBy during the loop.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed(it->second.claimedBy.begin(), it->second.claimedBy.end());
    Event event(Event::Type::Touch);
    for (auto& l : claimed)
        if (accepts(l.get()) && l->onTouchMoved) l->onTouchMoved(touch, &event);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 view, Vec2 location) { finishTouch(id, view, location, true); }

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 view, Vec2 location) {
    finishTouch(id, view, location, false);
}

// Ends a touch: its claimers hear the end (or a cancel), then it is forgotten.
void EventDispatcher::finishTouch(int id, Vec2 view, Vec2 location, bool ended) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Taken out of the map before the callbacks, so one of them may begin the same id or remove
    // listeners without disturbing this walk.
    ActiveTouch active = std::move(it->second);
    touches_.erase(it);
    active.touch->moveTo(view, location);
    // With input off the claimers hear nothing, yet their references are still released below.
    const bool deliver = enabled_ && !Director::getInstance()->isInputBlocked();
    Event event(Event::Type::Touch);
    for (EventListenerTouchOneByOne* l : active.claimedBy) {
        if (deliver && accepts(l)) {
            auto& callback = ended ? l->onTouchEnded : l->onTouchCancelled;
            if (callback) callback(active.touch.get(), &event);
        }
        l->release();
    }
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
    if (!enabled_ || Director::getInstance()->isInputBlocked()) return;
    Event event(Event::Type::Keyboard);
    for (EventListenerKeyboard* l : listenersInPriorityOrder<EventListenerKeyboard>()) {
        if (accepts(l) && l->onKeyReleased) l->onKeyReleased(key, &event);
        l->release();
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) {
    if (!enabled_ || Director::getInstance()->isInputBlocked()) return;
    Event event(Event::Type::Keyboard);
    for (EventListenerKeyboard* l : listenersInPriorityOrder<EventListenerKeyboard>()) {
        if (accepts(l) && l->onKeyPressed) l->onKeyPressed(key, &event);
        l->release();
    }
}

}  // namespace engine
