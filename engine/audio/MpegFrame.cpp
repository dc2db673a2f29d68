/*
 * Works out a frame's length, sample count and rate from its 4-byte header with tables and integer
 * arithmetic. Frames come from parse() alone, which leaves behind the layer, length and side
 * information size. The tag methods use these to find a Xing or Info tag, so they must be given
 * the same bytes that parse() read.
 */
#include "engine/audio/MpegFrame.h"

#include <cstring>

namespace engine {
namespace {

// Kilobits per second, by [MPEG-1 ? 0 : 1][layer - 1][bitrate index].
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

// Hertz, by version bits (0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1) and sample-rate index.
constexpr int kSampleRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

constexpr int kVersionReserved = 1;
constexpr int kVersionMpeg1 = 3;
constexpr int kEmphasisReserved = 2;
constexpr int kChannelModeMono = 3;

}  // namespace

std::optional<MpegFrame> MpegFrame::parse(const std::uint8_t* bytes, std::size_t available) {
    // A header starts with eleven set bits: the whole first byte and the top three of the second.
    if (available < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (bytes[1] >> 3) & 3;
    const int layer = 4 - ((bytes[1] >> 1) & 3);  // the field counts down: 3 is layer I
    const int bitrateIndex = bytes[2] >> 4;
    const int rateIndex = (bytes[2] >> 2) & 3;
    if (version == kVersionReserved || layer == 4 || rateIndex == 3) return std::nullopt;
    if ((bytes[3] & 3) == kEmphasisReserved) return std::nullopt;
    const bool mpeg1 = version == kVersionMpeg1;
    const long bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000L;
    // Catches bitrate indexes 0 and 15, both of which are 0 in the table.
    if (bitrate == 0) return std::nullopt;

    MpegFrame frame;
    frame.layer_ = layer;
    frame.sampleRate_ = kSampleRates[version][rateIndex];
    const long padding = (bytes[2] >> 1) & 1;
    if (layer == 1) {
        frame.samples_ = 384;
        frame.frameBytes_ = static_cast<std::size_t>((12 * bitrate / frame.sampleRate_ + padding) * 4);
    } else {
        frame.samples_ = (layer == 3 && !mpeg1) ? 576 : 1152;
        // Bytes, not bits: 1152 samples give 144, and 144 * 128000 / 44100 is 417 bytes, or 418
        // with padding.
        const long slotsPerSecond = frame.samples_ / 8;
        frame.frameBytes_ = static_cast<std::size_t>(slotsPerSecond * bitrate / frame.sampleRate_ + padding);
    }
    const bool mono = (bytes[3] >> 6) == kChannelModeMono;
    // A cleared protection bit means that a 2-byte CRC stands between header and side information.
    const std::size_t crcBytes = (bytes[1] & 1) ? 0 : 2;
    frame.sideInfoBytes_ = crcBytes + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    return frame;
}

bool MpegFrame::isInfoTag(const std::uint8_t* bytes, std::size_t available) const {
    if (layer_ != 3) return false;
    const std::size_t at = 4 + sideInfoBytes_;
    if (available < at + 4 || frameBytes_ < at + 4) return false;
    return std::memcmp(bytes + at, "Xing", 4) == 0 || std::memcmp(bytes + at, "Info", 4) == 0;
}

// After the tag's name: 4 bytes of flags, then (flag 1) the frame count, both big-endian.
std::optional<std::uint32_t> MpegFrame::infoTagFrames(const std::uint8_t* bytes, std::size_t available) const {
    if (!isInfoTag(bytes, available)) return std::nullopt;
    const std::size_t at = 4 + sideInfoBytes_ + 4;
    // The lowest flag is in the last of the four big-endian flag bytes. Both lengths are checked,
    // so the count is read neither past the buffer nor out of the next frame.
    if (available < at + 8 || frameBytes_ < at + 8 || !(bytes[at + 3] & 1)) return std::nullopt;
    const std::uint8_t* count = bytes + at + 4;
    return std::uint32_t(count[0]) << 24 | std::uint32_t(count[1]) << 16 | std::uint32_t(count[2]) << 8 |
           std::uint32_t(count[3]);
}

}  // namespace engine
