/*
 * Packs a delayed picture swap as a timeline step: create stores the file name, and the start
 * hands the waiting and the swap to the target.
 */
#include "ImageChange.h"

#include <new>

#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"

ImageChange* ImageChange::create(const std::string& fileName, float duration) {
    auto* action = new (std::nothrow) ImageChange();
    if (!action) return nullptr;
    if (!action->initWithDuration(duration)) {
        delete action;
        return nullptr;
    }
    action->fileName_ = fileName;
    action->autorelease();
    return action;
}

void ImageChange::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    engine::Animation* picture = engine::Animation::create({fileName_}, kFrameSeconds);
    // The wait equals this action's own length, so with a duration of 2 s the picture changes as
    // the slot ends.
    target->runAction(
        engine::Sequence::create({engine::DelayTime::create(getDuration()), engine::Animate::create(picture)}));
}

ImageChange* ImageChange::clone() const { return create(fileName_, float(getDuration())); }
