#pragma once
#include <map>
#include <memory>
#include <string>

#include "host/runner/DecodedSound.h"

namespace runner {

// Decodes sound files with SDL_mixer's own loaders (Mix_LoadWAV_RW, WAV and MP3 told apart by
// content), as the device backend does. SDL_mixer converts chunks to the format of an open
// device, so the decoder opens one on SDL's silent "dummy" driver: nothing reaches a speaker.
// Each file is decoded once; a missing or undecodable file gives null (the latter with one
// log line).
class SoundDecoder {
public:
    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    bool isOpen() const { return open_; }
    const std::string& openError() const { return openError_; }
    const DecodedSound* decode(const std::string& path);

private:
    std::shared_ptr<DecodedSound> load(const std::string& path);

    bool open_ = false;
    bool audioSubsystem_ = false;
    bool mixer_ = false;
    std::string openError_;
    std::map<std::string, std::shared_ptr<DecodedSound>> sounds_;  // null: not decodable
};

}  // namespace runner
