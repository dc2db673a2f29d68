/*
 * Implements the scene tree: ownership of children, transforms, the running state and drawing. A
 * parent retains its children, while a child points back without retaining. Entering and leaving
 * pass down the tree and set the running flag, which decides whether new actions and schedules
 * begin paused. Those, like event listeners, are kept by the director's managers under the node's
 * address, so cleanup and the destructor have to take them out. Drawing passes the transform and
 * opacity down from parent to child.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {
// One counter for all nodes, raised at each insertion, so a node that is removed and added again
// counts as the newest.
std::uint64_t nextOrderOfArrival = 1;
// Reserved for scheduleUpdate; a callback scheduled on the same node under this name would share
// its key.
constexpr const char* kUpdateKey = "__update";
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node() {
    // The managers' records of this node must go before its memory does.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives its parent. It must not point at freed
        // memory, and without a parent it can be added elsewhere.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the insertion, so the child's onEnter can already read it; the name overload does
    // the same.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

// The other overloads end here. A child that already has a parent stays where it is, so remove it
// there first.
void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->parent_ || child == this) return;
    // Inserted before it enters, so onEnter can reach the parent and the scene. If this node is
    // not running, the child enters later, together with it.
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    // Matched by the release in detachChild or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    // Sorting waits until someone asks for the order, so adding many children costs one sort.
    childrenOrderDirty_ = true;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

// The exit calls and the cleanup come while the child is still attached, so they can still use its
// parent. The index is the caller's guess at the child's place and is checked again before
// erasing.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and schedules stay paused by onExit and go on when the child enters
    // again.
    if (cleanup) child->cleanup();
    // The exit calls may have changed the list; look again unless the child is still where it was.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has already removed the child, and with it this parent's retain; releasing
        // again would be one too many.
        if (it == children_.end()) return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Comes last, since it may delete the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in the present list order wins, and a sort may change that
    // order.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

const std::vector<Node*>& Node::getSortedChildren() {
    // Sorts the child list itself, and only after a change. Z 0 (arrival 5), z -1 (arrival 9) and
    // z 0 (arrival 7) come out as arrivals 9, 5, 7. The result is the live list, so adding or
    // removing children while walking it breaks the iterators.
    if (childrenOrderDirty_) {
        std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        childrenOrderDirty_ = false;
    }
    return children_;
}

void Node::setLocalZOrder(int z) {
    // The order of arrival is kept, so among children of equal z the node goes by when it was
    // added, not by when its z changed.
    localZ_ = z;
    if (parent_) parent_->childrenOrderDirty_ = true;
}

// ---- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

// The anchor is a fraction of the content size: (0.5, 0.5) of 100 by 40 gives (50, 20).
Vec2 Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // Each step divides in whole numbers and cuts down: 128 under a parent of 128 gives 16384 /
    // 255 = 64.
    for (const Node* p = parent_; p; p = p->parent_) value = value * p->opacity_ / 255;
    return static_cast<std::uint8_t>(value);
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pivot = position_;
    // Moves the pivot so that an unscaled, unrotated node has its bottom-left corner at its
    // position, while turning and scaling still go about the anchor.
    if (ignoreAnchor_) pivot += anchor;
    // Clockwise degrees in a y-up space.
    const double radians = -static_cast<double>(rotation_) * M_PI / 180.0;
    const float cosR = static_cast<float>(std::cos(radians));
    const float sinR = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // Scales first, then rotates. At 90 degrees cosR is 0 and sinR is -1, so the node's x axis (1,
    // 0) goes to (0, -1): right turns to down, which is clockwise.
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The anchor point lands on the pivot.
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    // With position (100, 100), anchor offset (50, 20), scale 2 and no rotation, tx is 0 and ty is
    // 60, and the anchor point maps back to (100, 100).
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Puts each parent's transform on the outside, so a point goes through the node's own
    // transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor point itself comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- running ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are told, so a child added by one of those calls enters at once
    // through addChild. The loop runs over a copy of the list, so it does not enter that child a
    // second time.
    running_ = true;
    // Children first learn they are running, then this node's own work resumes.
    for (Node* child : std::vector<Node*>(children_)) child->onEnter();
    // Starts what runAction and schedule added as paused while the node was not running.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : std::vector<Node*>(children_)) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (Node* child : std::vector<Node*>(children_)) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added to this node during those calls does not
    // enter.
    running_ = false;
    for (Node* child : std::vector<Node*>(children_)) child->onExit();
}

// Removes for good what pause only halts, and does so for the whole subtree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : std::vector<Node*>(children_)) child->cleanup();
}

// Halts actions and schedules, but leaves event listeners alone and does not change running_.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
}

// ---- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director* director = Director::getInstance();
    action->setStartFrame(director->getFrameIndex());
    // On a node that is not running the action is added paused and waits for onEnter.
    director->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- schedules --------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, const std::string& key) { schedule(std::move(callback), 0, key); }

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    Director* director = Director::getInstance();
    // Passes the interval with no single-shot flag and no delay; scheduleOnce makes the same call
    // with interval 0, the flag set and its delay.
    director->getScheduler()->schedule(std::move(callback), this, key, interval, false, 0, !running_,
                                       director->getFrameIndex());
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    Director* director = Director::getInstance();
    director->getScheduler()->schedule(std::move(callback), this, key, 0, true, delay, !running_,
                                       director->getFrameIndex());
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}
void Node::scheduleUpdate() {
    // update is virtual, so a subclass's override is what runs. The callback holds a plain pointer
    // to the node, and the destructor unschedules it.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}
void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- drawing ----------------------------------------------------------------

void Node::visit(Canvas& canvas, const AffineTransform& parentTransform, std::uint8_t parentOpacity) {
    // Returning before the children are visited hides the whole subtree.
    if (!visible_) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // parentOpacity already includes the ancestors above, so one multiplication is enough.
    const auto opacity = static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    const auto& children = getSortedChildren();
    // Shared by both loops, so the second goes on where the first stopped. Children at z -2, -1, 0
    // and 3 draw as two behind this node's own drawing and two in front of it.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) children[i]->visit(canvas, world, opacity);
    draw(canvas, world, opacity);
    for (; i < children.size(); ++i) children[i]->visit(canvas, world, opacity);
}

}  // namespace engine
