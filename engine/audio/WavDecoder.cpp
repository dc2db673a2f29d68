/*
 * Turns the bytes of a WAV file into 16-bit samples, all at once or in pieces. The chunk walk in
 * layout gives either a problem or all that is needed to find and read the frames. From that
 * layout alone, convert turns whole frames into interleaved samples, so a caller can feed it the
 * data bit by bit. For a file held in memory, decode runs both. A layout with a problem must not
 * reach convert, as its frame size and bits are still 0.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t kIntegerPcm = 1, kFloatPcm = 3, kExtensible = 0xFFFE;

// The top byte is widened first, because 128 or more shifted by 24 does not fit a signed int.
std::uint32_t little32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t little16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

bool tagAt(Bytes bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// The caller makes sure of 16 bytes; size only tells whether the longer extensible header is there
// to read.
Format readFormat(const std::uint8_t* body, std::size_t size) {
    Format format;
    format.tag = little16(body);
    format.channels = little16(body + 2);
    format.sampleRate = little32(body + 4);
    format.blockAlign = little16(body + 12);
    format.bits = little16(body + 14);
    // The extensible header names the real encoding in the first two bytes of its sub-format.
    if (format.tag == kExtensible && size >= 26) format.tag = little16(body + 24);
    return format;
}

// Brings one sample to 16 bits. 8-bit samples are unsigned around 128, so 0 gives -32768, 128
// gives 0 and 255 gives 32512. Wider integers keep their two highest bytes, which come last in
// little-endian order.
std::int16_t sampleAt(const std::uint8_t* p, const Format& format) {
    if (format.tag == kFloatPcm) {
        float value;
        std::memcpy(&value, p, sizeof value);
        // Clamping would let a NaN through to lround, which has no meaningful result for it, so it
        // becomes silence.
        if (!std::isfinite(value)) return 0;
        return std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (format.bits) {
        case 8: return std::int16_t((int(p[0]) - 128) * 256);
        case 16: return std::int16_t(little16(p));
        case 24: return std::int16_t(little16(p + 1));
        default: return std::int16_t(little16(p + 2));  // 32: the top half
    }
}

// Null when the format can be played. Passing also means at least one channel of at least one
// byte, so the frame size decode divides by is not 0. Three 24-bit channels need 9 bytes a frame;
// a block of 8 is refused.
const char* unsupported(const Format& format) {
    if (format.tag != kIntegerPcm && format.tag != kFloatPcm) return "the WAV file's encoding is not plain PCM";
    if (format.tag == kFloatPcm && format.bits != 32) return "the WAV file's float samples are not 32-bit";
    if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32)
        return "the WAV file's sample size is not 8, 16, 24 or 32 bits";
    if (format.channels < 1 || format.blockAlign < format.channels * format.bits / 8)
        return "the WAV file's channels do not fit its frames";
    if (format.sampleRate < 1000 || format.sampleRate > 384000) return "the WAV file's sample rate is out of range";
    return nullptr;
}

}  // namespace

bool WavDecoder::recognises(Bytes bytes) { return tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE"); }

WavDecoder::Layout WavDecoder::layout(Bytes bytes) {
    Layout layout;
    std::optional<Format> format;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = little32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // The size is the header's claim; only the bytes really given may be read.
        const std::size_t present = std::min(size, bytes.size() - body);
        if (tagAt(bytes, at, "fmt ") && present >= 16 && !format) format = readFormat(bytes.data() + body, present);
        if (tagAt(bytes, at, "data") && !haveData) {
            layout.dataOffset = body;
            layout.dataBytes = size;
            haveData = true;
        }
        // This chunk runs past the given bytes, which is normal when only the file's start was
        // passed. The data chunk has already been noted with its full size.
        if (size > bytes.size() - body) break;
        // Chunks are padded to an even length: a body at 44 with size 5 puts the next header at
        // 50.
        at = body + size + (size & 1);
    }
    // Without a data chunk there is nothing to play, whatever the format would have said.
    if (!haveData || layout.dataBytes == 0) {
        layout.problem = "the WAV file holds no sound";
    } else if (!format) {
        layout.problem = "the WAV file has no format chunk";
    } else if (const char* problem = unsupported(*format)) {
        layout.problem = problem;
    } else {
        layout.channels = std::min(format->channels, 2);
        layout.sampleRate = int(format->sampleRate);
        layout.frameBytes = std::size_t(format->blockAlign);
        layout.tag = format->tag;
        layout.bits = format->bits;
    }
    return layout;
}

void WavDecoder::convert(const Layout& layout, const std::uint8_t* frames, std::size_t count, std::int16_t* out) {
    Format format;
    format.tag = layout.tag;
    format.bits = layout.bits;
    const std::size_t sampleBytes = std::size_t(layout.bits / 8);
    for (std::size_t frame = 0; frame < count; ++frame) {
        // The step is the file's whole frame, so channels beyond the second are passed over: six
        // 16-bit channels step 12 bytes and read 4.
        const std::uint8_t* p = frames + frame * layout.frameBytes;
        for (int channel = 0; channel < layout.channels; ++channel)
            *out++ = sampleAt(p + std::size_t(channel) * sampleBytes, format);
    }
}

DecodedSound WavDecoder::decode(Bytes bytes) {
    DecodedSound result;
    const Layout layout = WavDecoder::layout(bytes);
    if (!layout.problem.empty()) {
        result.problem = layout.problem;
        return result;
    }
    // The inner min keeps the subtraction from wrapping below zero. With 10 bytes present and
    // 4-byte frames, 2 frames are decoded and the last 2 bytes dropped.
    const std::size_t present = std::min(layout.dataBytes, bytes.size() - std::min(bytes.size(), layout.dataOffset));
    const std::size_t frames = present / layout.frameBytes;
    if (frames == 0) {
        result.problem = "the WAV file holds no sound";
        return result;
    }
    auto sound = std::make_shared<PcmSound>();
    sound->channels = layout.channels;
    sound->sampleRate = layout.sampleRate;
    sound->samples.resize(frames * std::size_t(sound->channels));
    convert(layout, bytes.data() + layout.dataOffset, frames, sound->samples.data());
    result.sound = std::move(sound);
    return result;
}

}  // namespace engine
