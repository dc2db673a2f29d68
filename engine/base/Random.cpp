/*
 * Serves 32-bit draws from one process-wide source that can be swapped. Callers go through
 * arc4random, which asks whatever source is installed at that moment, so a swap takes effect from
 * the next draw. The sources share no state with each other: one buffers system randomness, one
 * computes a repeatable sequence, one replays a list.
 */
#include "engine/base/Random.h"

#include <iterator>
#include <stdlib.h>
#if defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace engine {
namespace {
std::shared_ptr<RandomSource>& installed() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SystemRandom>();
    return source;
}
}  // namespace

RandomSource& RandomSource::current() { return *installed(); }

// The old source is destroyed here unless someone else holds it, so a reference kept from
// current() may dangle.
void RandomSource::install(std::shared_ptr<RandomSource> source) {
    installed() = source ? std::move(source) : std::make_shared<SystemRandom>();
}

namespace {
// A web page's C library has no arc4random_buf; getentropy draws from the browser's
// crypto.getRandomValues, at most 256 bytes a call.
void fillRandomly(std::uint32_t* words, std::size_t bytes) {
#if defined(__EMSCRIPTEN__)
    auto* out = reinterpret_cast<unsigned char*>(words);
    for (std::size_t done = 0; done < bytes; done += 256) {
        const std::size_t part = bytes - done < 256 ? bytes - done : 256;
        if (::getentropy(out + done, part) != 0) abort();
    }
#else
    ::arc4random_buf(words, bytes);
#endif
}
}  // namespace

std::uint32_t SystemRandom::next() {
    // used_ starts at the block's size, so the first draw fills it.
    if (used_ == std::size(block_)) {
        fillRandomly(block_, sizeof block_);
        used_ = 0;
    }
    return block_[used_++];
}

SeededRandom::SeededRandom(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Xorshift maps zero to zero forever; the low bit keeps the state nonzero.
    state_ = (z ^ (z >> 31)) | 1;
}

std::uint32_t SeededRandom::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 16);
}

ScriptedRandom::ScriptedRandom(std::initializer_list<std::uint32_t> values) : values_(values) {}

std::uint32_t ScriptedRandom::next() {
    if (values_.empty()) return 0;
    const std::uint32_t v = values_[index_ < values_.size() ? index_ : values_.size() - 1];
    // The index stops at the size, so a value pushed after the list ran out comes next: {5} gives
    // 5, 5, then 9 once 9 is pushed.
    if (index_ < values_.size()) ++index_;
    return v;
}

void ScriptedRandom::push(std::uint32_t value) { values_.push_back(value); }

std::uint32_t arc4random() { return RandomSource::current().next(); }

}  // namespace engine
