#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetStream.h"

// Sound files built byte by byte, so each test knows exactly how long its sound is.
namespace test_sounds {

using Bytes = std::vector<std::uint8_t>;

// A file held in memory, read as the engine reads an asset.
class MemoryStream : public engine::AssetStream {
public:
    explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    std::size_t length() const override { return bytes_.size(); }
    std::ptrdiff_t read(void* into, std::size_t count, std::string&) override {
        const std::size_t n = std::min(count, bytes_.size() - at_);
        std::memcpy(into, bytes_.data() + at_, n);
        at_ += n;
        return std::ptrdiff_t(n);
    }

private:
    Bytes bytes_;
    std::size_t at_ = 0;
};

inline void append(Bytes& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + std::strlen(tag)); }

inline void appendLittle(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct WavFormat {
    std::uint32_t sampleRate = 8000;
    std::uint16_t channels = 1;
    std::uint16_t bitsPerSample = 8;
};

// PCM silence. `declaredSeconds` > seconds makes the data chunk claim more than the file holds;
// `extraChunkBytes` puts a LIST chunk of that size (odd sizes get their pad byte) before the data.
inline Bytes wav(double seconds, WavFormat format = {}, double declaredSeconds = 0.0,
                 std::uint32_t extraChunkBytes = 0) {
    const std::uint32_t frameBytes = format.channels * format.bitsPerSample / 8;
    const std::uint32_t byteRate = format.sampleRate * frameBytes;
    const auto dataBytes = static_cast<std::uint32_t>(seconds * format.sampleRate) * frameBytes;
    const auto declaredBytes = declaredSeconds > 0.0
                                   ? static_cast<std::uint32_t>(declaredSeconds * format.sampleRate) * frameBytes
                                   : dataBytes;
    Bytes bytes;
    append(bytes, "RIFF");
    appendLittle(bytes, 36 + declaredBytes, 4);
    append(bytes, "WAVEfmt ");
    appendLittle(bytes, 16, 4);
    appendLittle(bytes, 1, 2);  // PCM
    appendLittle(bytes, format.channels, 2);
    appendLittle(bytes, format.sampleRate, 4);
    appendLittle(bytes, byteRate, 4);
    appendLittle(bytes, frameBytes, 2);
    appendLittle(bytes, format.bitsPerSample, 2);
    if (extraChunkBytes) {
        append(bytes, "LIST");
        appendLittle(bytes, extraChunkBytes, 4);
        bytes.insert(bytes.end(), extraChunkBytes + (extraChunkBytes & 1), 'x');
    }
    append(bytes, "data");
    appendLittle(bytes, declaredBytes, 4);
    bytes.insert(bytes.end(), dataBytes, format.bitsPerSample == 8 ? 0x80 : 0x00);
    return bytes;
}

// IMA ADPCM, mono, 8000 Hz, blocks of 256 bytes holding 505 samples each, whose byte rate
// (4055) is only nominal: the `fact` chunk's sample count is the length. `fact` may come
// before or after the data chunk, or be left out.
enum class FactChunk { BeforeData, AfterData, None };

inline Bytes imaAdpcmWav(std::uint32_t samples, FactChunk fact = FactChunk::BeforeData) {
    const std::uint32_t blocks = (samples + 504) / 505;
    const std::uint32_t dataBytes = blocks * 256;
    Bytes factChunk;
    append(factChunk, "fact");
    appendLittle(factChunk, 4, 4);
    appendLittle(factChunk, samples, 4);
    Bytes body;
    append(body, "WAVEfmt ");
    appendLittle(body, 20, 4);
    appendLittle(body, 0x11, 2);  // IMA ADPCM
    appendLittle(body, 1, 2);
    appendLittle(body, 8000, 4);
    appendLittle(body, 4055, 4);
    appendLittle(body, 256, 2);
    appendLittle(body, 4, 2);
    appendLittle(body, 2, 2);  // extra format bytes: samples per block
    appendLittle(body, 505, 2);
    if (fact == FactChunk::BeforeData) body.insert(body.end(), factChunk.begin(), factChunk.end());
    append(body, "data");
    appendLittle(body, dataBytes, 4);
    body.insert(body.end(), dataBytes, 0x00);
    if (fact == FactChunk::AfterData) body.insert(body.end(), factChunk.begin(), factChunk.end());
    Bytes bytes;
    append(bytes, "RIFF");
    appendLittle(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, stereo: 417 bytes a frame, 418 with padding.
constexpr std::uint8_t kMpeg1Layer3[4] = {0xFF, 0xFB, 0x90, 0x00};
// MPEG-2 Layer III, 64 kbit/s, 22050 Hz, mono: 208 bytes a frame, 576 samples.
constexpr std::uint8_t kMpeg2Layer3[4] = {0xFF, 0xF3, 0x80, 0xC0};

// Frames with a zero payload (silence to a decoder); every `padEvery`-th frame is padded.
inline Bytes mpegFrames(const std::uint8_t (&header)[4], int count, std::size_t frameBytes, int padEvery = 0) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        const bool padded = padEvery > 0 && i % padEvery == 0;
        const std::size_t at = bytes.size();
        bytes.resize(at + frameBytes + (padded ? 1 : 0), 0);
        std::memcpy(bytes.data() + at, header, 4);
        if (padded) bytes[at + 2] |= 0x02;
    }
    return bytes;
}

// An ID3v2.4 tag whose body is `bodyBytes` of zeros, with a footer if asked.
inline Bytes id3v2(std::uint32_t bodyBytes, bool footer = false) {
    Bytes bytes;
    append(bytes, "ID3");
    bytes.push_back(4);
    bytes.push_back(0);
    bytes.push_back(footer ? 0x10 : 0x00);
    for (int shift = 21; shift >= 0; shift -= 7) bytes.push_back((bodyBytes >> shift) & 0x7F);
    bytes.insert(bytes.end(), bodyBytes, 0);
    if (footer) {
        append(bytes, "3DI");
        bytes.insert(bytes.end(), 7, 0);
    }
    return bytes;
}

inline Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

inline Bytes text(const char* content) { return Bytes(content, content + std::strlen(content)); }

inline void write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_sounds
