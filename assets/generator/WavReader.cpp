/*
 * Walks the chunks of a RIFF file, remembers the format and converts the first data chunk to mono
 * samples at the buffer's rate. The format chunk has to come before the data, or the file is
 * refused. Files without a data chunk, or with samples that are not 16 bits wide, give no result.
 */
#include "WavReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The top byte is widened to unsigned first, so that shifting it by 24 cannot run into the sign
// bit of an int.
std::uint32_t little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t little16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

SampleBuffer toBuffer(const unsigned char* data, std::size_t bytes, const Format& format) {
    const std::size_t frames = bytes / (2 * std::size_t(format.channels));
    // Source frames per output sample: a file at twice our rate gives 2, so every second frame is
    // taken. There is no interpolation or filtering, and only the first channel is read.
    const double step = double(format.rate) / SampleBuffer::rate;
    SampleBuffer out(frames / step / SampleBuffer::rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Rounding can put the last position past the data, so it is held at the last frame;
        // frames must be at least 1.
        const std::size_t frame = std::min(frames - 1, std::size_t(i * step));
        const auto value = std::int16_t(little16(data + frame * 2 * format.channels));
        out.samples()[i] = float(value / 32768.0);
    }
    return out;
}

}  // namespace

std::optional<SampleBuffer> WavReader::parse(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return std::nullopt;
    Format format;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = little32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        if (!std::memcmp(chunk, "fmt ", 4) && available >= 16) {
            // Offsets count from the chunk's start, including its 8-byte header.
            format = {little16(chunk + 10), int(little32(chunk + 12)), little16(chunk + 22)};
        } else if (!std::memcmp(chunk, "data", 4)) {
            // A streamed WAV may give no real size; then the data runs to the end of the file.
            if (format.bits != 16 || format.channels < 1 || format.rate <= 0) return std::nullopt;
            // Less than one whole frame is valid but silent, and toBuffer could not handle it.
            if (available < 2 * std::size_t(format.channels)) return SampleBuffer();
            return toBuffer(chunk + 8, std::min(size, available), format);
        }
        // RIFF pads odd chunks to an even length, so a size of 5 moves on by 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<SampleBuffer> WavReader::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes);
}
