/*
 * Validates a music line, renders its melody for the requested seconds and passes the audio on as
 * MP3. The returned text is an error message when the line is unusable.
 */
#include "MusicWriter.h"

#include "MelodySynth.h"
#include "SoundWriter.h"

std::string MusicWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    const double seconds = entry.number(0), bpm = entry.number(1);
    const auto melody = MelodySynth::parse(entry.words(2));
    if (seconds <= 0 || bpm <= 0 || melody.empty()) return "needs seconds, beats per minute and notes";
    // parse() turns a bad name into a silent rest, so the words are checked again here to report
    // the typing mistake.
    for (const auto& word : entry.words(2)) {
        const std::string name = word.substr(0, word.find(':'));
        if (name != "R" && MelodySynth::frequency(name) <= 0) return "\"" + word + "\" is not a note";
    }
    SampleBuffer audio(seconds);
    MelodySynth::render(melody, bpm, audio);
    return SoundWriter::writeMp3(audio, context.outputDir / entry.file);
}
