/*
 * Keeps two scenes alive and drawn while the transition itself is the running scene. Entering
 * tells the outgoing scene that it is on its way out and enters the incoming one; leaving exits
 * the outgoing scene and tells the incoming one that the transition is over.
 */
#include "engine/core/TransitionScene.h"

#include "engine/core/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(double duration, Scene* inScene) {
    auto* t = new TransitionScene();
    if (!t->initWithDuration(duration, inScene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionScene::initWithDuration(double duration, Scene* inScene) {
    if (!Scene::init() || !inScene) return false;
    duration_ = duration;
    in_ = inScene;
    out_ = Director::getInstance()->getRunningScene();
    if (!out_) {
        // With no running scene, an empty one that has been entered plays the outgoing part, so
        // the later steps need no special case.
        out_ = Scene::create();
        out_->onEnter();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    // Lets the outgoing scene go, which is why the other methods test it for null.
    out_.reset();
}

void TransitionScene::visit(Canvas& canvas, const AffineTransform& parentTransform, std::uint8_t parentOpacity) {
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    if (out_) out_->visit(canvas, world, parentOpacity);
    in_->visit(canvas, world, parentOpacity);
    // Drawn last, so the transition's own children, such as a mask, lie over both scenes.
    Scene::visit(canvas, parentTransform, parentOpacity);
}

void TransitionScene::hideOutShowIn() {
    in_->setVisible(true);
    if (out_) out_->setVisible(false);
}

void TransitionScene::finish() {
    // A second call must not ask the director for the same replacement again.
    if (finished_) return;
    finished_ = true;
    hideOutShowIn();
    Director::getInstance()->replaceScene(in_.get());
}

}  // namespace engine
