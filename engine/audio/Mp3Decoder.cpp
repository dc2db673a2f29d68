/*
 * Decodes a whole MP3 from memory by giving all its bytes to an Mp3Feed and collecting the samples
 * block by block.
 */
#include "engine/audio/Mp3Decoder.h"

#include "engine/audio/Mp3Feed.h"

namespace engine {

DecodedSound Mp3Decoder::decode(std::span<const std::uint8_t> bytes) {
    DecodedSound result;
    Mp3Feed feed;
    if (!feed.ready() || !feed.feed(bytes.data(), bytes.size())) {
        result.problem = feed.problem();
        return result;
    }
    auto sound = std::make_shared<PcmSound>();
    constexpr std::size_t kBlockFrames = 4096;
    // Room for two channels: a full block is 8192 samples in stereo, 4096 in mono.
    std::int16_t block[2 * kBlockFrames];
    std::size_t frames = 0;
    std::string problem;
    for (;;) {
        const Mp3Feed::Result read = feed.read(block, kBlockFrames, frames);
        if (read != Mp3Feed::Result::Samples) {
            if (read == Mp3Feed::Result::Failed) problem = feed.problem();
            break;
        }
        sound->channels = feed.channels();
        sound->sampleRate = feed.sampleRate();
        sound->samples.insert(sound->samples.end(), block, block + frames * std::size_t(feed.channels()));
        // Checked after each block, so the sound can run past the limit by less than one block.
        if (sound->seconds() >= kLongestSeconds) break;
    }
    // A failure after some frames were decoded is dropped and the sound kept.
    if (sound->frames() == 0) {
        result.problem = problem.empty() ? "not a WAV or MP3 sound" : problem;
        return result;
    }
    sound->samples.shrink_to_fit();
    result.sound = std::move(sound);
    return result;
}

}  // namespace engine
