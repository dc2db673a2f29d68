/*
 * Turns away empty input, then hands the bytes to the WAV decoder if it recognises them and
 * otherwise to the MP3 decoder.
 */
#include "engine/audio/SoundFileDecoder.h"

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"

namespace engine {

DecodedSound SoundFileDecoder::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return DecodedSound{nullptr, "the file is empty"};
    return WavDecoder::recognises(bytes) ? WavDecoder::decode(bytes) : Mp3Decoder::decode(bytes);
}

}  // namespace engine
