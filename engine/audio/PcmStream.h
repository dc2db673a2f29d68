#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The decoded frames of a sound that is decoded as it plays (music, narration, any long file):
// a fixed ring between the engine's thread, which writes what it decodes (SoundStreamer), and the
// audio thread, which reads it (PcmVoice). Frames are counted from the sound's start, on across
// the ends of a looping sound. Neither side waits for the other or allocates: a reader ahead of
// the writer hears silence and moves on, and the frames it moved past are dropped when written.
class PcmStream {
public:
    static constexpr std::size_t kFrames = std::size_t(1) << 16;  // 1.4 s at 48 kHz

    PcmStream(int channels, int sampleRate);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }

    // Engine's thread. How many frames write() takes now.
    std::size_t room() const;
    // Appends frames; those the reader has already moved past are dropped, not kept.
    void write(const std::int16_t* samples, std::size_t frames);
    // No frames will follow the ones written.
    void finish() { finished_.store(true, std::memory_order_release); }
    // Frames the reader has moved past that are still to be decoded (and dropped).
    std::int64_t behind() const;

    // Audio thread. The frame at `index`; null when it is not written yet (or no longer held).
    const std::int16_t* frame(std::int64_t index) const;
    // True once every frame is written and `index` lies past the last.
    bool endsBefore(std::int64_t index) const;
    // The frames before `index` are not read again.
    void release(std::int64_t index);

private:
    const int channels_;
    const int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::atomic<std::int64_t> written_{0};
    std::atomic<std::int64_t> released_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace engine
