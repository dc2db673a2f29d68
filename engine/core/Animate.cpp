/*
 * Turns the progress of an interval action into the picture shown by a sprite. Animation::create()
 * fetches every texture up front, so during play Animate::update() just maps progress to a frame
 * and swaps the texture when the step changes.
 */
#include "engine/core/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

Animation* Animation::create(const std::vector<std::string>& files, float delayPerUnit, unsigned loops) {
    auto* a = new Animation();
    a->files_ = files;
    a->delay_ = delayPerUnit;
    // A loop count of 0 is raised to 1, so the step count in Animate::update() is zero only
    // without frames.
    a->loops_ = std::max(1u, loops);
    for (const auto& file : files) a->textures_.emplace_back(TextureCache::instance().addImage(file));
    a->autorelease();
    return a;
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->animation_ = animation;
    a->setDuration(animation ? animation->getDuration() : 0);
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No step equals -1, so the first update of each run sets a picture, even when the action is
    // started again.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || !animation_ || animation_->getFrames().empty()) return;
    const long frames = static_cast<long>(animation_->getFrames().size());
    const long total = frames * static_cast<long>(animation_->getLoops());
    // Four frames in two loops make 8 steps: t = 0.5 gives step 4, which is frame 0 again, and t =
    // 1 gives 8, cut to 7, so frame 3 stays. The small addition keeps a product rounded just below
    // a whole number from showing the previous frame.
    const long step = std::min(total - 1, static_cast<long>(std::floor(double(t) * double(total) + 1e-6)));
    const long frame = step % frames;
    if (step == shown_) return;
    shown_ = step;
    sprite->setTexture(animation_->getTexture(static_cast<std::size_t>(frame)));
}

}  // namespace engine
