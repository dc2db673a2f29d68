/*
 * Speaks a text by running espeak-ng as a child process that writes a WAV file, which is then read
 * back and deleted. The caller waits until the child has ended. A failed start, a failed run and
 * an unreadable file all come back as no audio.
 */
#include "SpeechSynth.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "WavReader.h"

extern char** environ;

namespace {

const char* program = "espeak-ng";

std::filesystem::path scratchFile() {
    // The process id keeps two running generators apart, and the atomic counter keeps threads of
    // one generator apart.
    static std::atomic<unsigned> counter{0};
    std::ostringstream name;
    name << "assetgen-" << getpid() << "-" << counter++ << ".wav";
    return std::filesystem::temp_directory_path() / name.str();
}

bool run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    // The spawn call needs a null pointer at the end of the list. The other pointers refer into
    // arguments, which must outlive the call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool SpeechSynth::available() {
    const char* path = std::getenv("PATH");
    // Searches the PATH folders as posix_spawnp will, skipping empty entries.
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::optional<SampleBuffer> SpeechSynth::speak(const std::string& text, int wordsPerMinute, int pitch) {
    const auto wav = scratchFile();
    const bool spoken = run({program, "-v", "en", "-s", std::to_string(wordsPerMinute), "-p", std::to_string(pitch),
                             "-w", wav.string(), text});
    auto audio = spoken ? WavReader::read(wav) : std::nullopt;
    // The file may not exist after a failed run; the error code overload keeps remove from
    // throwing.
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    return audio;
}
