#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/MixerCommand.h"
#include "engine/audio/PcmVoice.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SpscRing.h"

namespace engine {

// The sound the device plays: effects on kVoices voices and one music voice, mixed into 16-bit
// stereo at the rate each pull asks for (the device's own: 44100, 48000, ...), every voice
// resampled to it as it plays. Two threads share it and nothing else: the engine's thread
// submits commands, the audio thread pulls samples. They meet only in a lock-free ring, so a pull
// never waits for the engine and never allocates, logs or frees.
//
// Commands carry the engine's clock in frames at kRate, whatever the output's rate. The first
// output frame is the engine's time 0, and a command takes effect at its own frame, so a run
// whose pulls keep behind the engine (a test, a headless run) hears every change at the sample
// it was made. On a device the two clocks part: a command whose frame has passed, or lies more
// than a fifth of a second ahead, moves the match between them so that it takes effect at once,
// and later commands keep their spacing from there.
//
// The engine also tells the mixer its present. A pull that finds itself more than a fifth of a
// second behind it (the audio thread stalled, or stopped in the background) drops to the present
// instead of playing the backlog: every voice moves on by the time missed (a one-shot that would
// have ended is gone, the music and loops go on from where they would be now), and every command
// made up to that present takes effect at once, a sound it starts heard from where it would be
// now, a stop at once. Later commands keep their own frames from there.
class PcmMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kVoices = 32;
    // How far a command may lie ahead of the output, and the output behind the engine, before
    // the mixer moves the match between them: a fifth of a second.
    static constexpr int kMatchSlackDivisor = 5;
    static constexpr int kLowestRate = 8000, kHighestRate = 192000;
    static constexpr std::size_t kCommandSlots = 1024;

    // Engine's thread. False when the ring is full (the audio thread has not pulled for a while).
    bool submit(const MixerCommand& command);
    // Engine's thread: the engine's clock now, in frames at kRate, as commands carry it.
    void setPresent(std::int64_t frame) { present_.store(frame, std::memory_order_relaxed); }
    // Engine's thread: sounds an engine leaves behind, freed by releaseParked() once the audio
    // thread has taken every command submitted so far (the engine's last ones stop its voices).
    // Sounds parked when `stopsSubmitted` is false are kept for the mixer's life.
    // With `heardFrom`, they wait besides until the output has been heard up to that engine frame
    // (a sound let go of while a voice may still be ending).
    void park(std::vector<std::shared_ptr<const void>> sounds, bool stopsSubmitted, std::int64_t heardFrom = INT64_MIN);
    void releaseParked();

    // Audio thread: the next `frames` frames at `rate` Hz, interleaved left and right. A rate
    // outside kLowestRate..kHighestRate plays at kRate.
    void pull(std::int16_t* stereo, std::size_t frames, int rate = kRate);

private:
    static constexpr int kBlock = 256;

    void changeRate(int rate);
    std::int64_t outputFrame(std::int64_t engineFrame) const { return engineFrame * rate_ / kRate; }
    void dropToPresent();
    int applyDue(int frames);
    void apply(const MixerCommand& command, std::int64_t late);
    void mixBlock(std::int16_t* stereo, int frames);

    struct Parked {
        std::uint64_t after;  // submitted commands at parking; max: never
        std::int64_t heardFrom;
        std::vector<std::shared_ptr<const void>> sounds;  // decoded sounds, streams
    };

    SpscRing<MixerCommand, kCommandSlots> commands_;
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<std::int64_t> present_{0};
    std::atomic<std::int64_t> heard_{INT64_MIN};  // the engine frame the output has reached
    std::uint64_t submitted_ = 0;                 // engine's thread
    std::vector<Parked> parked_;                  // engine's thread
    // The audio thread's own state from here on.
    std::array<PcmVoice, kVoices> effects_{};
    PcmVoice music_;
    float effectsVolume_ = 1, musicVolume_ = 1;
    int rate_ = kRate;             // of the output
    std::int64_t played_ = 0;      // output frames so far
    std::int64_t offset_ = 0;      // output frame minus the engine's frame at the output's rate
    std::int64_t droppedTo_ = -1;  // the engine frame of the last drop to the present
    PeakLimiter limiter_{kRate};
    float mix_[2 * kBlock] = {};
};

}  // namespace engine
