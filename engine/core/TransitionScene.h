#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene that holds the outgoing and the incoming scene for its duration.
// While it runs, input is blocked; `finish` hands over to the incoming scene.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(double duration, Scene* inScene);
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    double getDuration() const { return duration_; }
    // Name for traces, e.g. "TransitionRoundFade".
    virtual std::string getTransitionName() const { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Canvas& canvas, const AffineTransform& parentTransform, std::uint8_t parentOpacity) override;
    // Shows the incoming scene only and asks the director to make it the running scene.
    void finish();
    // Swaps which scene is drawn: outgoing hidden, incoming shown.
    void hideOutShowIn();

protected:
    TransitionScene() = default;
    [[nodiscard]] bool initWithDuration(double duration, Scene* inScene);

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 0;
    bool finished_ = false;
};

}  // namespace engine
