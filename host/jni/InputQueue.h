#pragma once
// Input from the host's UI thread, handed to the engine's thread at its next frame. The
// only state the two threads share; bounded, so a host that never draws cannot grow it
// without end (what does not fit is counted and dropped).
#include <cstddef>
#include <mutex>
#include <vector>

#include "HostInput.h"

class InputQueue {
public:
    static constexpr std::size_t kCapacity = 4096;

    // Any thread.
    void push(HostInput input);
    // The engine's thread: everything pushed so far, in order, and how many were dropped.
    std::vector<HostInput> takeAll();
    std::size_t takeDropped();

private:
    std::mutex mutex_;
    std::vector<HostInput> pending_;
    std::size_t dropped_ = 0;
};
