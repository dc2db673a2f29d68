#pragma once
#include <string>

#include "engine/base/Color.h"
#include "engine/core/TransitionScene.h"

namespace engine {

// The book's page turn: an iris. A black mask with a round hole closes on the outgoing scene
// over the first half, the scenes swap while the screen is black but for the small circle,
// and the hole opens on the incoming scene over the second half.
class TransitionRoundFade : public TransitionScene {
public:
    // 1600 × 1600, opaque black but for a transparent disc of radius 40 at its centre.
    static constexpr const char* kMaskFile = "TransitionRoundFade_mask.png";
    // At this scale the hole (radius 680) holds the whole window; at scale 1 the mask covers it.
    static constexpr float kOpenScale = 17.0f;
    static constexpr float kClosedScale = 1.0f;
    static constexpr int kMaskZOrder = 2;
    static constexpr int kMaskTag = 0x52464d;

    static TransitionRoundFade* create(float duration, Scene* nextScene);
    // The colour is kept for callers that name one; the mask picture alone decides what is drawn.
    static TransitionRoundFade* create(float duration, Scene* nextScene, const Color3B& color);

    // Opens the mask's picture now (a renderer decodes it ahead) and keeps it for every turn:
    // call it at launch so that even the first turn finds the mask ready.
    static void preloadMask();

    std::string getTransitionName() const override { return "TransitionRoundFade"; }
    const Color3B& getFadeColor() const { return color_; }

    void onEnter() override;
    void onExit() override;

private:
    TransitionRoundFade() = default;
    Node* addMask();
    void runIris(Node* mask);

    Color3B color_ = Color3B::BLACK;
};

}  // namespace engine
