#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// One MPEG audio frame header (MPEG-1, -2 and -2.5, layers I to III), read without decoding.
class MpegFrame {
public:
    // The frame whose 4-byte header starts at `bytes`; none for a header that is not valid,
    // including free-format bitrates, whose frame length the header does not give.
    static std::optional<MpegFrame> parse(const std::uint8_t* bytes, std::size_t available);

    std::size_t frameBytes() const { return frameBytes_; }
    int samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    double seconds() const { return static_cast<double>(samples_) / sampleRate_; }
    // True for the silent first frame in which encoders store a "Xing" or "Info" tag.
    bool isInfoTag(const std::uint8_t* bytes, std::size_t available) const;
    // The number of audio frames such a tag says the file holds; none when it does not say.
    std::optional<std::uint32_t> infoTagFrames(const std::uint8_t* bytes, std::size_t available) const;

private:
    MpegFrame() = default;

    std::size_t frameBytes_ = 0;
    int samples_ = 0;
    int sampleRate_ = 0;
    int layer_ = 0;
    std::size_t sideInfoBytes_ = 0;
};

}  // namespace engine
