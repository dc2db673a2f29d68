#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// How long a sound file plays, read from its headers without decoding it.
class SoundFileInfo {
public:
    // What a file holds: its length, or (length 0) why nothing of it can play.
    struct Reading {
        double seconds = 0.0;
        std::string problem;  // empty when seconds > 0
        // How long the file's own headers say it lasts (an MP3's Xing/Info frame count, a WAV's
        // data chunk size); 0 when they do not say. More than `seconds` for a file cut short.
        double declaredSeconds = 0.0;
    };

    // Seconds of sound in a WAV or MP3 file (told apart by content, not by name);
    // 0 for a missing, unreadable or unrecognised file.
    static double durationSeconds(const std::string& path);
    // The same with the reason for a length of 0, as a log line shows it.
    static Reading read(const std::string& path);

    // RIFF/WAVE: the data chunk's size over the format's byte rate. A data chunk cut short by
    // the end of the file counts only the bytes present. A compressed format (anything but
    // integer or float PCM) is measured by its `fact` chunk's sample count over the sample
    // rate, as its byte rate is only nominal; without a fact chunk the byte rate is used.
    static double wavDurationSeconds(std::span<const std::uint8_t> bytes);
    // MPEG audio: skips leading ID3v2 tags, then sums samples over sample rate across the frame
    // headers, stepping over an encoder's Xing/Info frame and over junk between frames.
    static double mp3DurationSeconds(std::span<const std::uint8_t> bytes);
    // What the headers declare, as Reading::declaredSeconds.
    static double declaredSeconds(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
