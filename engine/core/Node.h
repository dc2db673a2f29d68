#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Canvas;
class EventDispatcher;
class Scene;
class Touch;

// A node of the scene graph. Rotation is in degrees, clockwise positive; the
// position is where the anchor point sits in the parent's space (or, with
// `ignoreAnchorPointForPosition`, where the bottom-left corner sits).
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    using ScheduleCallback = std::function<void(float)>;

    static Node* create();
    ~Node() override;
    [[nodiscard]] virtual bool init() { return true; }

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;
    // Children in draw order: local z, then order of addition.
    const std::vector<Node*>& getSortedChildren();

    // Geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The x scale; callers of a uniform scale read this.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Opacity as drawn: every ancestor's opacity multiplies in.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // Identity and order
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // Position in the last draw-order walk of the event dispatcher (higher = drawn later).
    int getDrawOrder() const { return drawOrder_; }
    void setDrawOrder(int order) { drawOrder_ = order; }

    // Transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    virtual Rect getBoundingBox() const;

    // Life in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Counts an action from the moment it is run until the frame in which it finishes.
    std::size_t getNumberOfRunningActions() const;

    // Schedules: keyed callbacks that run only while the node is running.
    void schedule(ScheduleCallback callback, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // A pending single-shot with the same key keeps its original due time.
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void pause();
    void resume();

    EventDispatcher* getEventDispatcher() const;

    // Drawing
    virtual void visit(Canvas& canvas, const AffineTransform& parentTransform, std::uint8_t parentOpacity);
    virtual void draw(Canvas& /*canvas*/, const AffineTransform& /*world*/, std::uint8_t /*opacity*/) {}

protected:
    Node();
    void setRunningFlag(bool running) { running_ = running; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    std::vector<Node*> children_;
    bool childrenOrderDirty_ = false;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZ_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int drawOrder_ = -1;
};

}  // namespace engine
