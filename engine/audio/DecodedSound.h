#pragma once
#include <memory>
#include <string>

#include "engine/audio/PcmSound.h"

namespace engine {

// What a decoder made of a file's bytes: the sound, or (no sound) why none of it can play. A file
// that breaks off part-way keeps what was decoded before the break.
struct DecodedSound {
    std::shared_ptr<const PcmSound> sound;
    std::string problem;
};

}  // namespace engine
