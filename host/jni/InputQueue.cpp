/*
 * Holds host input between frames behind one mutex; each take empties what it returns.
 */
#include "InputQueue.h"

#include <utility>

void InputQueue::push(HostInput input) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.size() >= kCapacity) {
        ++dropped_;
        return;
    }
    pending_.push_back(std::move(input));
}

std::vector<HostInput> InputQueue::takeAll() {
    std::vector<HostInput> taken;
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping hands over the whole buffer at once, so a pushing thread waits only briefly.
    taken.swap(pending_);
    return taken;
}

std::size_t InputQueue::takeDropped() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(dropped_, 0);
}
