#pragma once
#include <string>
#include <unordered_set>

namespace engine {

// The one line every audio backend logs for a file that cannot play, "cannot play PATH: REASON",
// once per file for the backend's life. The engine every host plays gives its decoder's reason
// (report); the recording backend of the tests reads the file's length from its headers
// (SoundFileInfo) and refuses a length of 0 (lengthOf).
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
