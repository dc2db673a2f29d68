#pragma once
// Runs the real `picturebook` program (the book, not the test application) as a child process,
// headless, with its standard output and error and its trace kept for the test to read.
#include <string>
#include <vector>

#include "TraceReader.h"

namespace runner_test {

struct BookRun {
    int status = -1;         // the exit status; -1 when the program did not exit normally
    long peakKilobytes = 0;  // the most memory the program held at once (its peak resident set)
    std::string out, err;
    std::vector<TraceEvent> trace;

    // The `name` of every `scene` event, in order.
    std::vector<std::string> scenes() const;
    // Lines of standard error that are warnings or errors of the engine's log ("W/..." "E/...")
    // or come from elsewhere (a library's own complaint): everything but debug and info lines.
    std::vector<std::string> problemLines() const;
};

class BookProgram {
public:
    // False when the build has no book program (the test then skips).
    static bool available();
    // The generated asset folder the program plays by default.
    static std::string assetFolder();
    // Runs the program with `--headless --seed 1 --data DATA --trace FOLDER/trace.jsonl` and `args`;
    // DATA is `dataFolder`, or FOLDER/data when that is empty.
    static BookRun run(const std::string& folder, const std::vector<std::string>& args,
                       const std::string& dataFolder = {});
};

}  // namespace runner_test
