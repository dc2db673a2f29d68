/*
 * Turns note words into pitches and lengths, then writes them as layered tones into a sample
 * buffer. parse() makes one Note per word with the help of frequency(), and render() goes round
 * that list until the buffer's time is used up, then sets the level and fades both ends.
 */
#include "MelodySynth.h"

#include <cctype>
#include <cmath>

#include "ToneSynth.h"

double MelodySynth::frequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = steps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') ++semitone, ++at;
    if (name[at] == 'b') --semitone, ++at;
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
    // A4 gives 9 + 12 * 5 = 69, the MIDI number tuned to 440 Hz, and each 12 steps double the
    // result.
    const int midi = semitone + 12 * (std::atoi(name.c_str() + at) + 1);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<MelodySynth::Note> MelodySynth::parse(const std::vector<std::string>& words) {
    std::vector<Note> melody;
    for (const auto& word : words) {
        const auto colon = word.find(':');
        const std::string name = word.substr(0, colon);
        const double beats = colon == std::string::npos ? 1 : std::atof(word.c_str() + colon + 1);
        // An unreadable name becomes a rest, and a missing, zero or negative length becomes one
        // beat.
        melody.push_back({name == "R" ? 0 : frequency(name), beats > 0 ? beats : 1});
    }
    return melody;
}

void MelodySynth::render(const std::vector<Note>& melody, double beatsPerMinute, SampleBuffer& out) {
    if (melody.empty()) return;
    // The tempo must be positive: a negative one would run t backwards and the loop would never
    // end. At 120 a beat is 0.5 s.
    const double beat = 60.0 / beatsPerMinute;
    double t = 0;
    for (std::size_t i = 0; t < out.seconds(); i = (i + 1) % melody.size()) {
        const Note& note = melody[i];
        const double length = note.beats * beat;
        if (note.frequency > 0) {
            ToneSynth::tone(out, t, length * 0.95, note.frequency, note.frequency, 0.5, 2.5);
            ToneSynth::tone(out, t, length * 0.95, note.frequency * 2, note.frequency * 2, 0.12, 4);
            ToneSynth::tone(out, t, length, note.frequency / 4, note.frequency / 4, 0.25, 1.5);
        }
        t += length;
    }
    out.normalise(0.7);
    out.fadeIn(0.005);
    out.fadeOut(0.02);
}
