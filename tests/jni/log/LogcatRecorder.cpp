// Loaded by the JVM tests before the module: every line that reaches the platform log (Debian's
// liblog, as on a phone) is kept as logcat shows it, "W/DeviceModule: text", in the file named
// by PB_LOGCAT_FILE, and still printed on standard error by liblog's own logger. Nothing is
// dropped for its priority, as a phone's logcat keeps debug lines.
#include <android/log.h>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

int recordFile = -1;
std::mutex recordMutex;

char letterOf(int priority) {
    static const char letters[] = "??VDIWEF";
    return priority >= 0 && priority < 8 ? letters[priority] : '?';
}

void record(const struct __android_logger_data* data, const char* message) {
    const std::string line = std::string(1, letterOf(data->priority)) + "/" + (data->tag ? data->tag : "") + ": " +
                             (message ? message : "") + "\n";
    {
        std::lock_guard lock(recordMutex);
        if (recordFile >= 0 && ::write(recordFile, line.data(), line.size()) < 0) {
            // the check that reads the file reports what is missing
        }
    }
    __android_log_stderr_logger(data, message);
}

__attribute__((constructor)) void recordEveryLine() {
    if (const char* path = std::getenv("PB_LOGCAT_FILE"))
        recordFile = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    __android_log_set_logger(record);
}

}  // namespace
