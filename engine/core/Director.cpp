/*
 * Drives the frame loop and the change of scenes. In each frame mainLoop() advances the actions,
 * then the scheduler, then carries out a pending scene change and finally drains the autorelease
 * pool. replaceScene() merely records the request in next_, so the running scene is not torn down
 * in the middle of an update. Transitions are scenes too, and setNextScene() shares the enter and
 * exit calls with them.
 */
#include "engine/core/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"

namespace engine {

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {}

Director* Director::getInstance() {
    // The object is never deleted, so no destructor runs at process exit; reset() clears its state
    // instead.
    static Director* instance = new Director();
    return instance;
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

// Without a view the size falls back to 768 by 1024, and the two conversions below return their
// point unchanged.
Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(768, 1024); }

Vec2 Director::convertToGL(const Vec2& viewPoint) const { return view_ ? view_->viewToDesign(viewPoint) : viewPoint; }

Vec2 Director::convertToUI(const Vec2& glPoint) const { return view_ ? view_->designToView(glPoint) : glPoint; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // The hook runs at the time of the request, while the old scene is still running. A second
    // request before the change replaces the first, but the hook has then run for both.
    if (replaceHook_) replaceHook_(running_.get(), scene);
    next_ = scene;
}

bool Director::isInputBlocked() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

void Director::exitScene(Scene* scene) {
    // A scene that is no longer running still gets its cleanup, without a second round of exit
    // calls.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = next_;
    // Emptied before any scene callback runs, so a replacement requested from onEnter() is kept
    // for the next frame.
    next_.reset();
    RefPtr<Scene> outgoing = running_;
    auto* runningTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
    // A finishing transition has already entered its incoming scene.
    const bool alreadyEntered = runningTransition && runningTransition->getInScene() == incoming.get();

    // Going from A to B through a transition T takes two passes. When T comes in, A is not exited
    // here; when B follows, T is exited and B is not entered a second time.
    if (outgoing && !incomingIsTransition) {
        // Another scene has cut the transition short, so the scene it was bringing in has to be
        // exited as well.
        if (runningTransition && !alreadyEntered) exitScene(runningTransition->getInScene());
        exitScene(outgoing.get());
    }
    // The outgoing scene of a starting transition is exited by the transition.
    running_ = incoming;
    if (!alreadyEntered) {
        running_->onEnter();
        if (!incomingIsTransition) running_->onEnterTransitionDidFinish();
    }
    if (sceneObserver_) sceneObserver_(running_.get());
}

void Director::mainLoop(double dt) {
    ++frame_;
    time_ += dt;
    // Pausing halts actions and scheduled calls, while the frame count, the clock, scene changes
    // and the pool carry on.
    if (!paused_) {
        actions_->update(dt, frame_);
        scheduler_->update(dt, frame_);
    }
    if (next_) setNextScene();
    // Drained last, so objects autoreleased during the frame stay usable until its end.
    AutoreleasePool::instance().drain();
}

void Director::reset() {
    next_.reset();
    if (running_) {
        RefPtr<Scene> scene = running_;
        // The member is emptied first, so the exit callbacks no longer find this scene as the
        // running one; the local reference keeps it alive meanwhile.
        running_.reset();
        if (auto* t = dynamic_cast<TransitionScene*>(scene.get())) exitScene(t->getInScene());
        exitScene(scene.get());
    }
    AutoreleasePool::instance().drain();
    actions_->removeAll();
    scheduler_->unscheduleAll();
    events_->removeAllEventListeners();
    events_->setEnabled(true);
    // The removals above may have autoreleased more objects, so the pool is drained again before
    // the view is let go.
    AutoreleasePool::instance().drain();
    replaceHook_ = nullptr;
    sceneObserver_ = nullptr;
    view_.reset();
    time_ = 0;
    frame_ = 0;
    paused_ = false;
    displayStats_ = false;
    interval_ = 1.0 / 60;
}

}  // namespace engine
