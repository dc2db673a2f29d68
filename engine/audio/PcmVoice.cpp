/*
 * Adds a voice's samples to a float mix, scaling 16-bit values to within -1..1 and stepping a
 * fractional position through the sound. mixInto() plays a whole sound itself and passes a stream
 * to mixStream(); skip() moves the position by the same step without output. The position carries
 * over from one call to the next, and a voice that ends clears its pointer, which frees it.
 */
#include "engine/audio/PcmVoice.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
}  // namespace

void PcmVoice::mixInto(float* mix, int frames, float volume) {
    if (paused) return;
    const float leftLevel = volume * left * kSampleScale, rightLevel = volume * right * kSampleScale;
    if (stream) {
        mixStream(mix, frames, leftLevel, rightLevel);
        return;
    }
    if (!sound) return;
    const long length = sound->frames();
    const std::int16_t* samples = sound->samples.data();
    const int channels = sound->channels;
    for (int frame = 0; frame < frames; ++frame) {
        if (position >= double(length)) {
            if (!loop || length == 0) {
                sound = nullptr;
                return;
            }
            // fmod keeps the overshoot, so the loop stays in time: with 1000 frames, position
            // 1000.5 becomes 0.5.
            position = std::fmod(position, double(length));
        }
        // Linear interpolation between neighbouring frames, for steps other than 1.
        const long index = long(position);
        const float fraction = float(position - double(index));
        // The last frame blends into the first when looping and into itself otherwise, so the read
        // never passes the end.
        const long next = index + 1 < length ? index + 1 : (loop ? 0 : index);
        const std::int16_t* a = samples + index * channels;
        const std::int16_t* b = samples + next * channels;
        const float l = float(a[0]) + float(b[0] - a[0]) * fraction;
        const float r = channels == 2 ? float(a[1]) + float(b[1] - a[1]) * fraction : l;
        mix[2 * frame] += l * leftLevel;
        mix[2 * frame + 1] += r * rightLevel;
        position += step;
    }
}

// As a whole sound, but a frame not decoded yet is silence: the voice keeps its time and the
// stream drops what it moved past. The last frame of a sound that ends stands for its next.
void PcmVoice::mixStream(float* mix, int frames, float leftLevel, float rightLevel) {
    const int channels = stream->channels();
    for (int frame = 0; frame < frames; ++frame) {
        const auto index = std::int64_t(position);
        const std::int16_t* a = stream->frame(index);
        if (!a) {
            if (stream->endsBefore(index)) {
                stream = nullptr;
                return;
            }
            // The rest of the block is given up in one move: if frame 100 of 256 finds nothing at
            // step 1, the position gains 156.
            position += step * double(frames - frame);
            break;
        }
        const std::int16_t* next = stream->frame(index + 1);
        const std::int16_t* b = next ? next : a;
        const float fraction = float(position - double(index));
        const float l = float(a[0]) + float(b[0] - a[0]) * fraction;
        const float r = channels == 2 ? float(a[1]) + float(b[1] - a[1]) * fraction : l;
        mix[2 * frame] += l * leftLevel;
        mix[2 * frame + 1] += r * rightLevel;
        position += step;
    }
    // The frame under the position stays held, because the next block starts its interpolation
    // there.
    stream->release(std::int64_t(position));
}

void PcmVoice::skip(std::int64_t frames) {
    if (paused) return;
    if (stream) {
        position += double(frames) * step;
        // A stream's end is not tested here; the next mixStream() finds it through endsBefore().
        stream->release(std::int64_t(position));
        return;
    }
    if (!sound) return;
    position += double(frames) * step;
    const double length = double(sound->frames());
    if (position < length) return;
    if (!loop || length == 0) {
        sound = nullptr;
        return;
    }
    position = std::fmod(position, length);
}

}  // namespace engine
