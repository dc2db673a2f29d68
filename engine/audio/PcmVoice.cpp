#include "engine/audio/PcmVoice.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
}  // namespace

void PcmVoice::mixInto(float* mix, int frames, float volume) {
    if (!sound || paused) return;
    const long length = sound->frames();
    const std::int16_t* samples = sound->samples.data();
    const int channels = sound->channels;
    const float leftLevel = volume * left * kSampleScale, rightLevel = volume * right * kSampleScale;
    for (int frame = 0; frame < frames; ++frame) {
        if (position >= double(length)) {
            if (!loop || length == 0) {
                sound = nullptr;
                return;
            }
            position = std::fmod(position, double(length));
        }
        // Linear interpolation between neighbouring frames, for steps other than 1.
        const long index = long(position);
        const float fraction = float(position - double(index));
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

void PcmVoice::skip(std::int64_t frames) {
    if (!sound || paused) return;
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
