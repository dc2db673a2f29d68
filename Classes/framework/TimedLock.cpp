/*
 * Treats any action on the holder as a hold, so a fade run there locks it too.
 */
#include "TimedLock.h"

#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"

bool TimedLock::isFree() const { return holder_ && holder_->getNumberOfRunningActions() == 0; }

void TimedLock::hold(double seconds) const {
    holder_->stopAllActions();
    holder_->runAction(engine::DelayTime::create(seconds));
}

TapRule::Guard TimedLock::free() const {
    // The guard keeps its own copy of the lock.
    return [lock = *this] { return lock.isFree(); };
}
