#pragma once
// Walks the frames of an MP3 stream: how long it plays and at which rate, and whether every
// frame header is sound.

#include <optional>
#include <vector>

class Mp3Stream {
public:
    static bool startsLikeMp3(const std::vector<unsigned char>& bytes);
    // Nothing when a frame header is broken or the frames do not fill the file.
    static std::optional<Mp3Stream> scan(const std::vector<unsigned char>& bytes);

    int frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    bool mono() const { return mono_; }
    double seconds() const { return double(frames_) * samplesPerFrame_ / sampleRate_; }

private:
    int frames_ = 0;
    int sampleRate_ = 0;
    int samplesPerFrame_ = 0;
    bool mono_ = true;
};
