/*
 * Maps an entry's played time to a position in its clip.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonAnimationClip.h"

namespace engine {

float TrackEntry::getAnimationTime() const {
    const double duration = animation_->getDuration();
    // A 2-second loop at 5 seconds poses at 1; zero duration skips fmod, which would give NaN.
    if (loop_ && duration > 0) return float(std::fmod(trackTime_, duration));
    return float(std::min(trackTime_, duration));
}

bool TrackEntry::isComplete() const { return !loop_ && trackTime_ >= animation_->getDuration(); }

}  // namespace engine
