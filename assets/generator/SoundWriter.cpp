/*
 * Makes a cue of the requested length and saves it as MP3; the encoding half also serves callers
 * that bring their own samples.
 */
#include "SoundWriter.h"

#include "Mp3Encoder.h"
#include "OutputFile.h"
#include "ToneSynth.h"

std::string SoundWriter::writeMp3(const SampleBuffer& audio, const std::filesystem::path& path) {
    const auto mp3 = Mp3Encoder::encode(audio);
    if (mp3.empty()) return "the MP3 encoder failed";
    return OutputFile::write(path, mp3) ? "" : "cannot write the file";
}

std::string SoundWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    const double seconds = entry.number(0);
    if (seconds <= 0) return "needs a length in seconds";
    // The length is fixed here, before the cue is chosen, and the cue fills it.
    SampleBuffer audio(seconds);
    if (!ToneSynth::cue(entry.words(1), audio)) return "unknown cue \"" + entry.field(1) + "\"";
    return writeMp3(audio, context.outputDir / entry.file);
}
