/*
 * Sets the vertical scale of scenes, at once when the director replaces a scene and over time
 * through squash().
 */
#include "engine/core/BannerRoom.h"

#include "engine/core/Director.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Scene.h"

namespace engine {

void BannerRoom::install(std::function<float()> ratioInForce) {
    Director::getInstance()->setReplaceSceneHook(
        [ratioInForce = std::move(ratioInForce)](Scene* outgoing, Scene* incoming) {
            applyToReplacement(outgoing, incoming, ratioInForce());
        });
}

void BannerRoom::applyToReplacement(Scene* outgoing, Scene* incoming, float ratio) {
    if (outgoing) {
        // A squash still in progress would go on changing the scale after it is set back to 1.
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (incoming && incoming->getScaleY() != ratio) incoming->setScaleY(ratio);
}

bool BannerRoom::squash(Scene& scene, float ratio, bool bannerAtBottom) {
    // The room opens on the banner's side, so the scene keeps the opposite edge.
    scene.setAnchorPoint(bannerAtBottom ? Vec2(0.5f, 1.0f) : Vec2(0.5f, 0.0f));
    if (scene.getScaleY() == ratio) return false;
    // The animation starts from full height even if another ratio was in force: going from 0.8 to
    // 0.9 jumps to 1 and then shrinks to 0.9.
    scene.setScaleY(1.0f);
    scene.runAction(ScaleTo::create(kSquashSeconds, 1.0f, ratio));
    return true;
}

}  // namespace engine
