#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/runner/ScriptCommand.h"

namespace simdjson::dom {
class parser;
}

namespace runner {

class Trace;

// After a run with shots: "index.html" in the shots folder, every shot in order with its
// engine time and what happened since the shot before (the trace's events and the script's
// commands), and "contact-sheet.png", all shots on one picture. It listens to the trace while
// it lives; nothing is written for a run without shots.
class ShotIndex {
public:
    struct Entry {
        double t = 0;
        std::string kind;  // the trace event's "ev", or "command" for a script command
        std::string text;  // its other fields, or the command as a script writes it
    };
    struct Shot {
        std::string name;  // the picture's file name, as the index links it
        std::string path;
        double t = 0;
        std::vector<Entry> before;  // since the previous shot
    };

    static constexpr const char* kIndexFile = "index.html";
    static constexpr const char* kSheetFile = "contact-sheet.png";
    static constexpr std::size_t kMaxEntriesPerShot = 20000;

    // The labels of the contact sheet use the first font in the asset folder, if any.
    ShotIndex(Trace& trace, std::string shotsFolder, const std::string& assetFolder);
    ~ShotIndex();
    ShotIndex(const ShotIndex&) = delete;
    ShotIndex& operator=(const ShotIndex&) = delete;

    void noteCommand(const ScriptCommand& command, double t);
    void noteTraceLine(const std::string& line);
    const std::vector<Shot>& shots() const { return shots_; }

    // Writes both files when there were shots; false with the reason.
    bool write(std::string& reason) const;
    std::string html() const;
    static std::string describe(const ScriptCommand& command);

private:
    void keep(Entry entry);

    Trace& trace_;
    std::string folder_;
    std::string fontFile_;
    std::vector<Entry> pending_;
    std::size_t dropped_ = 0;
    std::vector<Shot> shots_;
    std::unique_ptr<simdjson::dom::parser> parser_;  // kept: it reuses its buffers line after line
};

}  // namespace runner
