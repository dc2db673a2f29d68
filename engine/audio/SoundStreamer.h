#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mp3Feed.h"
#include "engine/audio/PcmStream.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/AssetStream.h"

namespace engine {

// A sound decoded a little at a time as it plays, on the engine's thread: the file is read in
// pieces and decoded into a PcmStream, which holds at most PcmStream::kFrames frames, whatever the
// file's length. A looping sound opens its file again at its end. WAV and MP3 as the whole
// decoders take them (WavDecoder's layout, libmpg123 through Mp3Feed), the same samples.
class SoundStreamer {
public:
    using Opener = std::function<std::unique_ptr<AssetStream>(const std::string& path, std::string& problem)>;

    // Frames decoded at the start, before the sound is first heard.
    static constexpr std::size_t kFirstFrames = 8192;

    // Opens the file and decodes its first frames; null, with the reason, when none of it plays.
    static std::unique_ptr<SoundStreamer> open(const std::string& path, bool loop, Opener opener, std::string& problem);

    PcmStream* stream() const { return stream_.get(); }
    const std::shared_ptr<PcmStream>& sharedStream() const { return stream_; }
    // How long one pass lasts, by the file's headers (for an MP3 without an encoder's frame count,
    // from the frames of its first bytes and its size).
    double seconds() const { return seconds_; }
    // Decodes up to `frames` more into the stream, fewer when it is full or the sound has ended;
    // frames the reader has moved past are decoded and dropped besides.
    void fill(std::size_t frames);

private:
    SoundStreamer(std::string path, bool loop, Opener opener)
        : path_(std::move(path)), loop_(loop), opener_(std::move(opener)) {}

    bool start(std::string& problem);
    int channels() const { return wav_ ? layout_.channels : mp3_->channels(); }
    std::size_t decode(std::int16_t* out, std::size_t most);
    std::size_t decodeWav(std::int16_t* out, std::size_t most);
    std::size_t decodeMp3(std::int16_t* out, std::size_t most);
    double measure(std::size_t fileBytes) const;

    std::string path_;
    bool loop_;
    Opener opener_;
    std::unique_ptr<AssetStream> file_;
    std::vector<std::uint8_t> start_;  // the file's first bytes, read at each (re)start
    bool wav_ = false;
    WavDecoder::Layout layout_;
    std::size_t dataLeft_ = 0;  // WAV: bytes of the data chunk not yet read
    std::unique_ptr<Mp3Feed> mp3_;
    bool fileEnded_ = false;
    bool ended_ = false;
    std::int64_t passFrames_ = 0;  // decoded since the last (re)start
    double seconds_ = 0;
    std::shared_ptr<PcmStream> stream_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::int16_t> decoded_;
};

}  // namespace engine
