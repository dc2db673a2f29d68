#include "engine/audio/SoundFileInfo.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/MpegFrame.h"

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t littleEndian32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool startsWith(Bytes bytes, std::size_t at, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

bool isWav(Bytes bytes) { return startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE"); }

// ID3v2: a 10-byte header whose size is 4 bytes of 7 bits each, plus a footer if flagged.
std::size_t skipId3v2Tags(Bytes bytes) {
    std::size_t at = 0;
    while (startsWith(bytes, at, "ID3") && bytes.size() >= at + 10) {
        const std::uint8_t* header = bytes.data() + at;
        const std::size_t size = (header[6] & 0x7F) << 21 | (header[7] & 0x7F) << 14 |
                                 (header[8] & 0x7F) << 7 | (header[9] & 0x7F);
        const std::size_t footer = (header[5] & 0x10) ? 10 : 0;
        at += 10 + size + footer;
    }
    return at;
}

std::optional<MpegFrame> frameAt(Bytes bytes, std::size_t at) {
    if (at >= bytes.size()) return std::nullopt;
    return MpegFrame::parse(bytes.data() + at, bytes.size() - at);
}

// A whole frame that either ends the file or is followed by another frame header; a stray
// 0xFF byte in junk rarely passes both tests.
bool isConfirmedFrame(Bytes bytes, std::size_t at) {
    const auto frame = frameAt(bytes, at);
    if (!frame || at + frame->frameBytes() > bytes.size()) return false;
    const std::size_t next = at + frame->frameBytes();
    return next == bytes.size() || frameAt(bytes, next).has_value();
}

std::size_t nextConfirmedFrame(Bytes bytes, std::size_t from) {
    std::size_t at = from;
    while (at < bytes.size() && !isConfirmedFrame(bytes, at)) ++at;
    return at;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

double SoundFileInfo::durationSeconds(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFile(path);
    if (isWav(bytes)) return wavDurationSeconds(bytes);
    return mp3DurationSeconds(bytes);
}

double SoundFileInfo::wavDurationSeconds(Bytes bytes) {
    if (!isWav(bytes)) return 0.0;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = littleEndian32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        if (startsWith(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            byteRate = littleEndian32(bytes.data() + body + 8);
        } else if (startsWith(bytes, at, "data")) {
            const std::size_t present = std::min(size, bytes.size() - body);
            return byteRate ? static_cast<double>(present) / byteRate : 0.0;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return 0.0;
}

double SoundFileInfo::mp3DurationSeconds(Bytes bytes) {
    std::size_t at = nextConfirmedFrame(bytes, skipId3v2Tags(bytes));
    if (const auto first = frameAt(bytes, at); first && first->isInfoTag(bytes.data() + at, bytes.size() - at)) {
        at += first->frameBytes();
    }
    double seconds = 0.0;
    while (at < bytes.size()) {
        const auto frame = frameAt(bytes, at);
        if (!frame) {
            at = nextConfirmedFrame(bytes, at + 1);
            continue;
        }
        if (at + frame->frameBytes() > bytes.size()) break;  // a cut-off last frame
        seconds += frame->seconds();
        at += frame->frameBytes();
    }
    return seconds;
}

}  // namespace engine
