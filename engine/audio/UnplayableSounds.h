#pragma once
#include <string>
#include <unordered_set>

namespace engine {

// The one line every audio backend logs for a file that cannot play, "cannot play PATH: REASON".
// A file that failed (missing, refused, undecodable) is remembered for the process (AssetFailures):
// its line is logged once, and it is not opened again by any engine until the assets change. The
// engine every host plays gives its decoder's reason (report); the recording backend of the tests
// reads the file's length from its headers (SoundFileInfo) and refuses a length of 0 (lengthOf).
// Engine's thread only, never the audio pull.
class UnplayableSounds {
public:
    // True when `path` failed since the assets last changed: it is not to be opened again.
    static bool hasFailed(const std::string& path);
    // Remembers that `path` cannot play; logs the line the first time in the process.
    static void report(const std::string& path, const std::string& problem);

    // The file's length in seconds; 0 (reported once) when none of it can play.
    double lengthOf(const std::string& path);
    // A file that plays, refused for now (every voice busy): logged once for this backend, and
    // not remembered as failed.
    void refuse(const std::string& path, const std::string& why);

private:
    std::unordered_set<std::string> refused_;
};

}  // namespace engine
