#pragma once
#include "engine/base/Ref.h"
#include "engine/core/ActionInterval.h"

namespace engine {

class Animation;

// Plays an animation on a sprite; the last frame stays shown.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override { return create(animation_.get()); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    long shown_ = -1;
};

}  // namespace engine
