/*
 * Works out a sound's length by walking the headers of a file held whole in memory. read() loads
 * the file, picks the WAV or MP3 path from its first bytes, and adds a reason when the length
 * comes to 0. The WAV path collects the chunks into WavChunks and divides; the MP3 path finds a
 * first confirmed frame and then adds up frame after frame. declaredSeconds() repeats the parsing
 * but takes the headers' own figures, so the two lengths can be compared.
 */
#include "engine/audio/SoundFileInfo.h"

#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio/MpegFrame.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t littleEndian32(const std::uint8_t* p) {
    // The top byte is cast before the shift, since shifting it as an int could reach the sign bit.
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
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so with its header the tag spans 267
        // bytes.
        const std::size_t size =
            (header[6] & 0x7F) << 21 | (header[7] & 0x7F) << 14 | (header[8] & 0x7F) << 7 | (header[9] & 0x7F);
        const std::size_t footer = (header[5] & 0x10) ? 10 : 0;
        at += 10 + size + footer;
    }
    // May lie past the end of the data when a tag claims more than there is; frameAt() and the
    // scanning loops check for that.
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
    // Without a confirmed frame this is at or past the end, where frameAt() gives nothing.
    return at;
}

std::uint16_t littleEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Format tags whose byte rate is exact: integer PCM, float PCM and the extensible header
// (which wraps one of them in every file this book could hold).
bool isUncompressed(std::uint16_t formatTag) { return formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE; }

// What the chunks of a RIFF/WAVE file say about its length.
struct WavChunks {
    std::uint16_t formatTag = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::optional<std::uint32_t> factSamples;
    std::optional<std::size_t> dataBytes;  // only the bytes present
    std::size_t declaredDataBytes = 0;     // as the chunk's header gives it

    double seconds() const {
        if (!dataBytes) return 0.0;
        // A sample count beside an empty data chunk still gives 0, as there is nothing to play.
        if (!isUncompressed(formatTag) && factSamples && sampleRate)
            return *dataBytes ? static_cast<double>(*factSamples) / sampleRate : 0.0;
        // With 16-bit stereo at 44100 Hz the byte rate is 176400, so 441000 bytes last 2.5 s.
        return byteRate ? static_cast<double>(*dataBytes) / byteRate : 0.0;
    }
};

WavChunks readWavChunks(Bytes bytes) {
    WavChunks chunks;
    // The chunks start after the 12 bytes of RIFF, size and WAVE.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = littleEndian32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        const std::size_t present = std::min(size, bytes.size() - body);
        if (startsWith(bytes, at, "fmt ") && present >= 16) {
            chunks.formatTag = littleEndian16(bytes.data() + body);
            chunks.sampleRate = littleEndian32(bytes.data() + body + 4);
            chunks.byteRate = littleEndian32(bytes.data() + body + 8);
        } else if (startsWith(bytes, at, "fact") && present >= 4) {
            chunks.factSamples = littleEndian32(bytes.data() + body);
        } else if (startsWith(bytes, at, "data") && !chunks.dataBytes) {
            // The first data chunk wins; later ones are passed over.
            chunks.dataBytes = present;
            chunks.declaredDataBytes = size;
        }
        if (size > bytes.size() - body) break;  // the last chunk, cut short
        // A 5-byte chunk whose body starts at 44 puts the next header at 50.
        at = body + size + (size & 1);          // chunks are padded to an even length
    }
    return chunks;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    if (!FileUtils::getInstance()->readFile(path, bytes, problem)) return std::nullopt;
    return bytes;
}

std::string problemOf(Bytes bytes, bool wav) {
    if (bytes.empty()) return "the file is empty";
    if (wav) return "the WAV file holds no sound";
    return "not a WAV or MP3 sound";
}

}  // namespace

double SoundFileInfo::durationSeconds(const std::string& path) { return read(path).seconds; }

SoundFileInfo::Reading SoundFileInfo::read(const std::string& path) {
    Reading reading;
    const auto bytes = readFile(path, reading.problem);
    // The failed read has already put its reason into the reading.
    if (!bytes) return reading;
    const bool wav = isWav(*bytes);
    reading.seconds = wav ? wavDurationSeconds(*bytes) : mp3DurationSeconds(*bytes);
    if (reading.seconds <= 0.0) reading.problem = problemOf(*bytes, wav);
    reading.declaredSeconds = declaredSeconds(*bytes);
    return reading;
}

double SoundFileInfo::declaredSeconds(Bytes bytes) {
    if (isWav(bytes)) {
        const WavChunks chunks = readWavChunks(bytes);
        const bool exact = isUncompressed(chunks.formatTag) && chunks.byteRate;
        // A compressed WAV declares nothing here, because its byte rate would not give an exact
        // length.
        return exact ? static_cast<double>(chunks.declaredDataBytes) / chunks.byteRate : 0.0;
    }
    const std::size_t at = nextConfirmedFrame(bytes, skipId3v2Tags(bytes));
    const auto first = frameAt(bytes, at);
    const auto frames = first ? first->infoTagFrames(bytes.data() + at, bytes.size() - at) : std::nullopt;
    // A tag counting 1000 frames of 1152 samples at 44100 Hz declares about 26.1 s.
    return frames ? *frames * first->seconds() : 0.0;
}

double SoundFileInfo::wavDurationSeconds(Bytes bytes) {
    if (!isWav(bytes)) return 0.0;
    return readWavChunks(bytes).seconds();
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
            // While frames follow one another a valid header is enough; after junk the scan asks
            // for a confirmed frame again, starting one byte on so that the loop moves forward.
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
