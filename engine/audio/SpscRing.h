#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed ring of N - 1 slots between one producing thread and one consuming thread, without a
// lock or an allocation: each side only writes its own index, and reads the other's with
// acquire, so a slot is handed over whole. T must be cheap to copy.
template <typename T, std::size_t N>
class SpscRing {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "a power of two");

public:
    // Producer. False, with nothing written, when the ring is full.
    bool push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) & (N - 1);
        if (next == head_.load(std::memory_order_acquire)) return false;
        slots_[tail] = item;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer. The oldest item, or null when the ring is empty; it stays until pop().
    const T* front() const {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &slots_[head];
    }
    void pop() { head_.store((head_.load(std::memory_order_relaxed) + 1) & (N - 1), std::memory_order_release); }

private:
    std::array<T, N> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace engine
