#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// How long a sound file plays, read from its headers without decoding it.
class SoundFileInfo {
public:
    // Seconds of sound in a WAV or MP3 file (told apart by content, not by name);
    // 0 for a missing, unreadable or unrecognised file.
    static double durationSeconds(const std::string& path);

    // RIFF/WAVE: the data chunk's size over the format's byte rate. A data chunk cut short by
    // the end of the file counts only the bytes present.
    static double wavDurationSeconds(std::span<const std::uint8_t> bytes);
    // MPEG audio: skips leading ID3v2 tags, then sums samples over sample rate across the frame
    // headers, stepping over an encoder's Xing/Info frame and over junk between frames.
    static double mp3DurationSeconds(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
