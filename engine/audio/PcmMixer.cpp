/*
 * Mixes the effect voices and one music voice into 16-bit stereo, applying each command at the
 * output frame its stamp maps to. The engine calls submit(), park() and releaseParked(), the audio
 * output calls pull(), and the two sides meet in the command ring and the atomics present_, taken_
 * and heard_. played_ counts output frames, and offset_ is what must be added to an engine time,
 * converted to the output rate, to find its place in that count.
 */
#include "engine/audio/PcmMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool PcmMixer::submit(const MixerCommand& command) {
    // A refused command is not counted, so submitted_ stays comparable with taken_.
    if (!commands_.push(command)) return false;
    ++submitted_;
    return true;
}

void PcmMixer::park(std::vector<std::shared_ptr<const void>> sounds, bool stopsSubmitted, std::int64_t heardFrom) {
    if (sounds.empty()) return;
    // Sounds parked after 12 submitted commands wait until taken_ reaches 12. UINT64_MAX is out of
    // its reach and holds them as long as the mixer lives.
    parked_.push_back(Parked{stopsSubmitted ? submitted_ : UINT64_MAX, heardFrom, std::move(sounds)});
}

void PcmMixer::releaseParked() {
    // Pairs with the release in applyDue(): once a command is seen as taken, the voice it changed
    // has already let go of its old pointers.
    const std::uint64_t done = taken_.load(std::memory_order_acquire);
    const std::int64_t heard = heard_.load(std::memory_order_acquire);
    std::erase_if(parked_,
                  [done, heard](const Parked& parked) { return parked.after <= done && parked.heardFrom <= heard; });
}

void PcmMixer::pull(std::int16_t* stereo, std::size_t frames, int rate) {
    changeRate(rate < kLowestRate || rate > kHighestRate ? kRate : rate);
    dropToPresent();
    while (frames > 0) {
        // Shortened to end where the next command is due, but at least 1, so the loop moves on.
        const int block = applyDue(int(std::min<std::size_t>(frames, kBlock)));
        mixBlock(stereo, block);
        stereo += 2 * block;
        frames -= std::size_t(block);
        played_ += block;
    }
    heard_.store((played_ - offset_) * kRate / rate_, std::memory_order_release);
}

// A new output (another device, a route change) at another rate: the output's count and its
// match with the engine are rescaled, and every voice steps through its sound at the new rate.
void PcmMixer::changeRate(int rate) {
    if (rate == rate_) return;
    // From 24000 to 48000 Hz the ratio is 2: 24000 frames played become 48000, still one second,
    // and each step halves.
    const double ratio = double(rate) / rate_;
    played_ = std::llround(double(played_) * ratio);
    offset_ = std::llround(double(offset_) * ratio);
    for (PcmVoice& voice : effects_) voice.step /= ratio;
    music_.step /= ratio;
    limiter_ = PeakLimiter(rate);
    rate_ = rate;
}

void PcmMixer::dropToPresent() {
    const std::int64_t engineFrame = present_.load(std::memory_order_relaxed);
    const std::int64_t present = outputFrame(engineFrame);
    const std::int64_t behind = present + offset_ - played_;
    if (behind <= rate_ / kMatchSlackDivisor) return;
    // With present 50000, offset_ 0 and played_ 40000, the output is 10000 behind: offset_ becomes
    // -10000, and each voice skips 10000 frames to where it would be now.
    offset_ = played_ - present;
    droppedTo_ = engineFrame;
    for (PcmVoice& voice : effects_) voice.skip(behind);
    music_.skip(behind);
}

// Applies every command due by now; returns how many frames may be mixed before the next one.
int PcmMixer::applyDue(int frames) {
    while (const MixerCommand* command = commands_.front()) {
        const std::int64_t at = outputFrame(command->at);
        std::int64_t due = at + offset_;
        std::int64_t late = 0;
        // In that example a Play stamped 49000 is due at 39000, so it starts now, 1000 frames into
        // its sound.
        if (due < played_ && command->at <= droppedTo_) {
            late = played_ - due;  // made before a drop: heard as it would be now
            due = played_;
        } else if (due < played_ || due > played_ + rate_ / kMatchSlackDivisor) {
            // Too late without a drop, or too far ahead: the match is set anew so that this
            // command is due now, and later ones keep their distance from it.
            offset_ = played_ - at;
            due = played_;
        }
        if (due > played_) return int(std::min<std::int64_t>(frames, due - played_));
        apply(*command, late);
        commands_.pop();
        // Counted only after apply(), since releaseParked() may free a sound on the strength of
        // it.
        taken_.fetch_add(1, std::memory_order_release);
    }
    return frames;
}

// `late`: output frames since the command's own frame, which a sound it starts has already played.
void PcmMixer::apply(const MixerCommand& command, std::int64_t late) {
    using Kind = MixerCommand::Kind;
    // The command's step is for kRate; an output at half that rate takes steps twice as long.
    const double step = command.step * kRate / rate_;
    const double position = double(late) * step;
    switch (command.kind) {
        case Kind::Play: {
            if (command.voice >= kVoices) return;
            PcmVoice& voice = effects_[command.voice];
            voice = PcmVoice{command.sound,
                             command.stream,
                             command.id,
                             position,
                             step,
                             command.left * command.gain,
                             command.right * command.gain,
                             command.loop,
                             false};
            return;
        }
        case Kind::Stop:
            if (command.voice < kVoices && effects_[command.voice].id == command.id) effects_[command.voice] = {};
            return;
        case Kind::StopAll: effects_.fill(PcmVoice{}); return;
        case Kind::PauseAll:
        case Kind::ResumeAll:
            for (PcmVoice& voice : effects_) voice.paused = command.kind == Kind::PauseAll;
            return;
        case Kind::EffectsVolume: effectsVolume_ = command.value; return;
        case Kind::PlayMusic:
            music_ = PcmVoice{command.sound, command.stream, 0, position, step, 1, 1, command.loop, false};
            return;
        case Kind::StopMusic: music_ = {}; return;
        case Kind::MusicVolume: musicVolume_ = command.value; return;
    }
}

void PcmMixer::mixBlock(std::int16_t* stereo, int frames) {
    std::fill(mix_, mix_ + 2 * frames, 0.0f);
    for (PcmVoice& voice : effects_) voice.mixInto(mix_, frames, effectsVolume_);
    music_.mixInto(mix_, frames, musicVolume_);
    limiter_.process(mix_, frames);
    // The cast does not clamp, so this relies on the limiter to bring the mix within -1 to 1.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::int16_t(std::lrint(mix_[i] * 32767.0f));
}

}  // namespace engine
