#pragma once
#include <string>
#include <unordered_set>

namespace engine {

// The one rule every audio backend follows for a file that cannot play: the file's length is
// read from its headers (SoundFileInfo), a length of 0 plays nothing, and the log says
// "cannot play PATH: REASON" once per file for the backend's life. So a headless run tells a
// missing narration exactly as the device backend does.
class UnplayableSounds {
public:
    // The file's length in seconds; 0 (reported once) when none of it can play.
    double lengthOf(const std::string& path);
    // Logs the line the first time `path` has a problem; later problems of the same file are quiet.
    void report(const std::string& path, const std::string& problem);

private:
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
