/*
 * Keeps each frame at its absolute index modulo the ring's size, with two counters that only grow.
 * The writer copies samples first and then publishes written_ with release order; frame() loads it
 * with acquire, so the samples below that count are in place. release() hands room back the same
 * way in the other direction, and room() and behind() read the two signs of the difference between
 * the counters.
 */
#include "engine/audio/PcmStream.h"

#include <algorithm>
#include <cstring>

namespace engine {

PcmStream::PcmStream(int channels, int sampleRate)
    : channels_(channels), sampleRate_(sampleRate), samples_(kFrames * std::size_t(channels)) {}

std::size_t PcmStream::room() const {
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    const std::int64_t held = written - released_.load(std::memory_order_acquire);
    return held <= 0 ? kFrames : kFrames - std::size_t(held);
}

std::int64_t PcmStream::behind() const {
    return std::max<std::int64_t>(0,
                                  released_.load(std::memory_order_acquire) - written_.load(std::memory_order_relaxed));
}

void PcmStream::write(const std::int16_t* samples, std::size_t frames) {
    std::int64_t written = written_.load(std::memory_order_relaxed);
    // With written_ at 1000 and released_ at 1500, a write of 800 frames skips 500, stores 300
    // from index 1500 and leaves written_ at 1800.
    const std::int64_t skipped = std::min<std::int64_t>(behind(), std::int64_t(frames));
    written += skipped;
    samples += std::size_t(skipped) * std::size_t(channels_);
    frames -= std::size_t(skipped);
    // Frames beyond the room are cut off without notice, so the caller asks room() first.
    frames = std::min(frames, room());
    for (std::size_t done = 0; done < frames;) {
        const std::size_t at = std::size_t(written) % kFrames;
        const std::size_t run = std::min(frames - done, kFrames - at);
        std::memcpy(&samples_[at * std::size_t(channels_)], samples + done * std::size_t(channels_),
                    run * std::size_t(channels_) * sizeof(std::int16_t));
        done += run;
        written += std::int64_t(run);
    }
    written_.store(written, std::memory_order_release);
}

const std::int16_t* PcmStream::frame(std::int64_t index) const {
    const std::int64_t written = written_.load(std::memory_order_acquire);
    if (index < 0 || index >= written || index < written - std::int64_t(kFrames)) return nullptr;
    return &samples_[std::size_t(index % std::int64_t(kFrames)) * std::size_t(channels_)];
}

bool PcmStream::endsBefore(std::int64_t index) const {
    // finished_ is loaded first: once it reads true, the written_ loaded after it is the final
    // count.
    return finished_.load(std::memory_order_acquire) && index >= written_.load(std::memory_order_acquire);
}

void PcmStream::release(std::int64_t index) {
    if (index > released_.load(std::memory_order_relaxed)) released_.store(index, std::memory_order_release);
}

}  // namespace engine
