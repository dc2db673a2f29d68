#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Runs scenes and frames. A frame advances engine time, then actions, then
// schedules, then swaps in a scene asked for during it, then drains the
// autorelease pool. The host calls `mainLoop` once per frame.
class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The design size once a view is set: 768 × 1024 for the book, whatever the window.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    void runWithScene(Scene* scene);
    // Takes effect at the end of the current frame (or during the next one).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    // True while a scene transition runs: input is blocked.
    bool isInputBlocked() const;

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return events_.get(); }

    // One frame of dt seconds of engine time.
    void mainLoop(double dt);
    double getTotalTime() const { return time_; }
    std::uint64_t getFrameIndex() const { return frame_; }

    // Called on every replace with the running scene (may be null) and the incoming one.
    using ReplaceHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    void setReplaceSceneHook(ReplaceHook hook) { replaceHook_ = std::move(hook); }
    // Called when a scene (or a transition) becomes the running scene.
    using SceneObserver = std::function<void(Scene* running)>;
    void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }

    // Ends the running scene and forgets everything: a fresh director, for tests and restarts.
    void reset();

private:
    Director();
    void setNextScene();
    void exitScene(Scene* scene);

    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    ReplaceHook replaceHook_;
    SceneObserver sceneObserver_;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    double interval_ = 1.0 / 60;
    bool paused_ = false;
    bool displayStats_ = false;
};

}  // namespace engine
