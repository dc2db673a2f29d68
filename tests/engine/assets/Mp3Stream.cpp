/*
 * Checks and measures an MP3 by hopping from one frame header to the next, without decoding sound.
 * A header gives the length of its frame, which is where the next one must start, so one wrong
 * length breaks the chain. An ID3 tag satisfies startsLikeMp3 but not scan, which expects a frame
 * at byte 0.
 */
#include "Mp3Stream.h"

namespace {

struct FrameHeader {
    int bytes = 0;
    int sampleRate = 0;
    int samples = 0;
    bool mono = false;
};

// Layer III only: that is what the encoder writes.
std::optional<FrameHeader> parseHeader(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0 || ((p[1] >> 1) & 3) != 1) return std::nullopt;
    static const int mpeg1Rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int mpeg2Rates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int baseRates[] = {44100, 48000, 32000, 0};
    const int version = (p[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || rateIndex == 3) return std::nullopt;
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? mpeg1Rates : mpeg2Rates)[bitrateIndex];
    // MPEG-2 halves the base rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
    const int rate = baseRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    if (kbps == 0) return std::nullopt;
    const int samples = mpeg1 ? 1152 : 576;
    // MPEG-1 at 128 kbps and 44100 Hz: 1152 / 8 * 128 * 1000 / 44100 gives 417 bytes, or 418 with
    // padding.
    return FrameHeader{samples / 8 * kbps * 1000 / rate + padding, rate, samples, (p[3] >> 6) == 3};
}

}  // namespace

bool Mp3Stream::startsLikeMp3(const std::vector<unsigned char>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') return true;
    return bytes.size() >= 4 && parseHeader(bytes.data()).has_value();
}

std::optional<Mp3Stream> Mp3Stream::scan(const std::vector<unsigned char>& bytes) {
    Mp3Stream stream;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const auto header = parseHeader(&bytes[at]);
        if (!header) return std::nullopt;
        if (stream.frames_ > 0 && header->sampleRate != stream.sampleRate_) return std::nullopt;
        stream.sampleRate_ = header->sampleRate;
        stream.samplesPerFrame_ = header->samples;
        stream.mono_ = stream.mono_ && header->mono;
        ++stream.frames_;
        at += std::size_t(header->bytes);
    }
    // A last frame that is cut short pushes at past the end, so the sizes differ.
    if (at != bytes.size() || stream.frames_ == 0) return std::nullopt;
    return stream;
}
