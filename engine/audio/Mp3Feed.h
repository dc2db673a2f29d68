#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct mpg123_handle_struct;

namespace engine {

// libmpg123 fed from memory a piece at a time: 16-bit samples at the stream's own rate and
// channels, quiet, with no file, thread or device of its own. The one use of the library, for
// a sound decoded whole (Mp3Decoder) and one decoded as it plays (SoundStreamer).
class Mp3Feed {
public:
    enum class Result { Samples, NeedMore, End, Failed };

    Mp3Feed();
    ~Mp3Feed();
    Mp3Feed(const Mp3Feed&) = delete;
    Mp3Feed& operator=(const Mp3Feed&) = delete;

    // False, with the reason in problem(), when the library would not start.
    bool ready() const { return handle_ != nullptr; }
    bool feed(const std::uint8_t* bytes, std::size_t count);
    // Up to `most` frames into `out` (room for most * 2 samples); `frames` says how many came.
    // End: the stream changed its rate or channels after the first, which ends it here.
    Result read(std::int16_t* out, std::size_t most, std::size_t& frames);
    // Once the first frames are decoded: their channels (1 or 2) and rate.
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::string& problem() const { return problem_; }

private:
    mpg123_handle_struct* handle_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::string problem_;
};

}  // namespace engine
