/*
 * Starts the program with posix_spawn, waits for it to end, and gathers its exit status, peak
 * memory, output and trace into a BookRun. The streams go to files in the run's folder, which are
 * read back after the exit; scenes() and problemLines() then filter what was kept. Without
 * PB_PICTUREBOOK nothing is started and run() returns a default BookRun, so tests ask available()
 * first.
 */
#include "BookProgram.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

#include "support/FileBytes.h"

extern char** environ;

namespace runner_test {
namespace {

using test_files::readAll;

bool isQuietLogLine(const std::string& line) { return line.rfind("D/", 0) == 0 || line.rfind("I/", 0) == 0; }

}  // namespace

std::vector<std::string> BookRun::scenes() const {
    std::vector<std::string> names;
    for (const TraceEvent& event : trace)
        if (event.ev == "scene") names.push_back(event.field.at("name"));
    return names;
}

std::vector<std::string> BookRun::problemLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && !isQuietLogLine(line)) lines.push_back(line);
    return lines;
}

bool BookProgram::available() {
#ifdef PB_PICTUREBOOK
    return true;
#else
    return false;
#endif
}

std::string BookProgram::assetFolder() {
#ifdef PB_BOOK_ASSET_DIR
    return PB_BOOK_ASSET_DIR;
#else
    return {};
#endif
}

// `folder` has to exist already: O_CREAT makes the files in it but no directories.
BookRun BookProgram::run(const std::string& folder, const std::vector<std::string>& args,
                         const std::string& dataFolder) {
    BookRun result;
#ifdef PB_PICTUREBOOK
    const std::string trace = folder + "/trace.jsonl", outPath = folder + "/out.txt", errPath = folder + "/err.txt";
    std::vector<std::string> words{
        PB_PICTUREBOOK, "--headless", "--seed", "1", "--data", dataFolder.empty() ? folder + "/data" : dataFolder,
        "--trace",      trace};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must neither change nor go away
    // before the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    // posix_spawn does not search PATH, so PB_PICTUREBOOK has to be a path; the child inherits the
    // test's environment.
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    rusage usage{};
    // A failed spawn or a death by signal leaves the status at -1, while exit(1) gives 1. wait4
    // reports the usage of this one child, so an earlier, larger run does not raise the peak.
    if (spawned == 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.peakKilobytes = usage.ru_maxrss;
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    result.trace = readTrace(readAll(trace));
#else
    (void)folder;
    (void)args;
    (void)dataFolder;
#endif
    return result;
}

}  // namespace runner_test
