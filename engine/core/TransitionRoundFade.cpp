/*
 * Plays the scene change as one action sequence on a mask sprite that lies above both scenes.
 * Entering starts the base transition first, then adds the mask wide open, hides the incoming
 * scene and starts the sequence: shrink, swap the visible scene, grow, finish. Leaving takes the
 * mask off again by its tag.
 */
#include "engine/core/TransitionRoundFade.h"

#include <new>

#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* nextScene) {
    return create(duration, nextScene, Color3B::BLACK);
}

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* nextScene, const Color3B& color) {
    auto* transition = new (std::nothrow) TransitionRoundFade();
    if (!transition) return nullptr;
    if (!transition->initWithDuration(duration, nextScene)) {
        // Not yet autoreleased here, so a plain delete is the right way to drop it; a null next
        // scene ends up here.
        delete transition;
        return nullptr;
    }
    transition->color_ = color;
    transition->autorelease();
    return transition;
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    Node* mask = addMask();
    // The base draws the incoming scene over the outgoing one, so it must stay hidden until the
    // swap or it would cover what the iris closes on.
    getInScene()->setVisible(false);
    runIris(mask);
}

void TransitionRoundFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kMaskTag);
}

Node* TransitionRoundFade::addMask() {
    const Size window = Director::getInstance()->getWinSize();
    preloadMask();
    Sprite* mask = Sprite::create(kMaskFile);
    mask->setPosition(window.width / 2, window.height / 2);
    mask->setScale(kOpenScale);
    addChild(mask, kMaskZOrder, kMaskTag);
    return mask;
}

// The mask's picture stays from the first turn (or the preload) on: decoding and uploading a
// picture this size takes several frames' time, which a turn's first frame cannot spare.
void TransitionRoundFade::preloadMask() {
    static RefPtr<Texture2D> kept;
    // The cache owns no textures, so this static reference is what keeps the picture loaded
    // between turns. A failed load leaves it null and the next call asks again.
    if (!kept) kept = TextureCache::instance().addImage(kMaskFile);
}

void TransitionRoundFade::runIris(Node* mask) {
    const double half = getDuration() / 2;
    mask->runAction(
        Sequence::create({ScaleTo::create(half, kClosedScale), CallFunc::create([this] { hideOutShowIn(); }),
                          ScaleTo::create(half, kOpenScale), CallFunc::create([this] { finish(); })}));
}

}  // namespace engine
