/*
 * Produces a spoken line of an exact length. The text is spoken once at the usual speed to measure
 * it, then again at a speed worked out from that measurement, with tones in place of speech if no
 * audio results. Padding or cutting comes last, so the length holds on each path.
 */
#include "SpeechWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "SoundWriter.h"
#include "SpeechSynth.h"
#include "ToneSynth.h"

namespace {

constexpr int usualSpeed = 175, fastestSpeed = 450;
constexpr double breathAtEnd = 0.92;  // speech ends a little before the reading time does

int wordCount(const std::string& text) {
    std::istringstream in(text);
    int count = 0;
    for (std::string word; in >> word;) ++count;
    return count;
}

// Speaking time is taken as inversely proportional to speed. A line that lasts 10 s at 175 words
// per minute and must fit 8 s aims for 7.36 s, which gives 238. The limits keep it from dragging
// or passing the fastest speed.
int speedFor(double spokenSeconds, double targetSeconds, int speed, int slowest) {
    return std::clamp(int(std::lround(speed * spokenSeconds / (targetSeconds * breathAtEnd))), slowest, fastestSpeed);
}

SampleBuffer babble(const std::string& text, double seconds, int pitch) {
    SampleBuffer audio(seconds * breathAtEnd);
    // Counts one and a half syllables per word, so 10 words give 15; the minimum of 1 covers a
    // text without words.
    ToneSynth::babble(audio, std::max(1, wordCount(text) * 3 / 2), pitch);
    return audio;
}

}  // namespace

SampleBuffer SpeechWriter::spoken(const std::string& text, double seconds, int pitch, int slowestSpeed) {
    auto audio = SpeechSynth::available() ? SpeechSynth::speak(text, usualSpeed, pitch) : std::nullopt;
    if (audio && audio->seconds() > 0) {
        int speed = speedFor(audio->seconds(), seconds, usualSpeed, slowestSpeed);
        audio = SpeechSynth::speak(text, speed, pitch);
        // espeak-ng's length is not quite proportional to its speed: one correction if it runs long.
        if (audio && audio->seconds() > seconds * 0.98 && speed < fastestSpeed) {
            speed = speedFor(audio->seconds(), seconds, speed, slowestSpeed);
            audio = SpeechSynth::speak(text, speed, pitch);
        }
    }
    // Either later attempt can fail even if the first succeeded, so the result is checked again
    // here.
    SampleBuffer result = audio && audio->seconds() > 0 ? *audio : babble(text, seconds, pitch);
    result.fitTo(seconds);
    return result;
}

std::string SpeechWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    // A voice entry has a pitch before its text, which moves the text from field 1 to field 2.
    const bool voice = entry.kind == "voice";
    const double seconds = entry.number(0);
    const int pitch = voice ? int(entry.number(1)) : 45;
    const std::string& text = entry.field(voice ? 2 : 1);
    if (seconds <= 0 || text.empty()) return "needs seconds and a text";
    return SoundWriter::writeMp3(spoken(text, seconds, pitch, voice ? 140 : 80), context.outputDir / entry.file);
}
