/*
 * Plays queues of clips on numbered tracks. update moves the tracks' clocks and brings in queued
 * entries as they fall due; apply then poses a skeleton from the current entries without touching
 * a clock. A track owns its current entry and an entry owns the one after it, so replacing or
 * clearing the current one frees the whole queue, along with the entries behind pointers returned
 * earlier.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {
// Frame times arrive as floats; a hand-over due within this counts as reached.
constexpr double kTolerance = 1e-6;
}  // namespace

const SkeletonAnimationClip* AnimationState::find(const std::string& name) {
    const SkeletonAnimationClip* animation = data_.findAnimation(name);
    if (!animation && reportedNames_.insert(name).second)
        logWarning("Skeleton", "no animation '%s' in skeleton '%s'", name.c_str(), data_.getJsonFile().c_str());
    return animation;
}

// Grows the list as needed, leaving empty tracks in between. The result points into the vector, so
// it must be used before another call can resize it.
std::unique_ptr<TrackEntry>* AnimationState::trackSlot(int track) {
    if (track < 0) return nullptr;
    if (std::size_t(track) >= tracks_.size()) tracks_.resize(std::size_t(track) + 1);
    return &tracks_[std::size_t(track)];
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationClip* animation = find(name);
    auto* slot = animation ? trackSlot(track) : nullptr;
    if (!slot) return nullptr;
    *slot = std::make_unique<TrackEntry>(track, *animation, loop, 0.0f);
    return slot->get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationClip* animation = find(name);
    auto* slot = animation ? trackSlot(track) : nullptr;
    if (!slot) return nullptr;
    auto entry = std::make_unique<TrackEntry>(track, *animation, loop, std::max(delay, 0.0f));
    if (!*slot) {
        // With no entry before it to measure the delay from, the delay becomes a wait that advance
        // counts down before the clock starts.
        entry->wait_ = entry->delay_;
        *slot = std::move(entry);
        return slot->get();
    }
    TrackEntry* last = slot->get();
    while (last->next_) last = last->next_.get();
    last->next_ = std::move(entry);
    return last->next_.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || std::size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[std::size_t(track)].get();
}

void AnimationState::clearTrack(int track) {
    if (track >= 0 && std::size_t(track) < tracks_.size()) tracks_[std::size_t(track)].reset();
}

void AnimationState::update(float dt) {
    for (auto& current : tracks_) advance(current, std::max(double(dt), 0.0));
}

// Spends dt on the wait first, then on the clock, passing the rest along the queue; several short
// entries can go by in one frame. An entry at 0.9 s due to hand over at 1.0 s, given 0.25 s,
// leaves 0.15 s for the next. One that ended at 1.0 s and has held its pose until 5.0 s passes on
// the full 0.25 s, not the time it was idle.
void AnimationState::advance(std::unique_ptr<TrackEntry>& current, double dt) {
    TrackEntry* entry = current.get();
    if (!entry) return;
    if (entry->wait_ > 0) {
        const double waited = std::min(entry->wait_, dt);
        entry->wait_ -= waited;
        dt -= waited;
        if (entry->wait_ > kTolerance) return;
        entry->wait_ = 0;
    }
    for (;;) {
        const double before = entry->trackTime_;
        const double after = before + dt;
        const TrackEntry* next = entry->next_.get();
        const double handOver = next ? handOverTime(*entry, *next) : 0;
        if (!next || after < handOver - kTolerance) {
            entry->trackTime_ = after;
            return;
        }
        // The next entry gets what is left of this frame (only this frame's, if it was overdue).
        dt = std::max(0.0, after - std::max(handOver, before));
        current = std::move(entry->next_);
        // The move above has freed the finished entry, so the pointer must be read anew.
        entry = current.get();
    }
}

double AnimationState::handOverTime(const TrackEntry& entry, const TrackEntry& next) {
    if (next.delay_ > 0) return next.delay_;
    const double duration = entry.animation_->getDuration();
    if (!entry.loop_ || duration <= 0) return duration;
    // End of the loop the entry is in as the frame starts: a 2 s clip at 3 s gives (1 + 1) * 2 = 4
    // s. Using the time after the step would push the end away as it was reached.
    return (std::floor(entry.trackTime_ / duration + kTolerance) + 1) * duration;
}

// An entry still waiting out its delay is applied too, with its clock not yet moving.
void AnimationState::apply(Skeleton& skeleton) const {
    for (const auto& entry : tracks_)
        if (entry) entry->getAnimation()->apply(skeleton, entry->getAnimationTime());
}

}  // namespace engine
