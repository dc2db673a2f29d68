#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/runner/RunnerOptions.h"
#include "host/runner/Trace.h"

namespace runner {

class AudioMixdown;
class SdlAudioOutput;
class TraceLogSink;

// The desktop's stand-ins for the device's services, installed for one run:
// log, message box and host calls go to the trace (and the console), sound to the
// device's engine, pulled by SDL's sound device or, headless, on the engine's clock; the files and
// the store live in the asset and data folders. The destructor puts back the
// engine's defaults, so runs in one process do not leak into each other.
class RunnerServices {
public:
    RunnerServices(const RunnerOptions& options, bool soundDevice, Trace& trace, std::ostream& console);
    ~RunnerServices();
    RunnerServices(const RunnerServices&) = delete;
    RunnerServices& operator=(const RunnerServices&) = delete;

    // With `--audio-out` in a headless run: writes the run's mix there. True when all is well
    // or nothing was asked for; false with the reason.
    bool writeAudioOut(std::string& reason);

    // The store's value as the trace writes it: JSON literal for numbers and booleans, a string otherwise.
    static std::string storeValueJson(const char* type, const std::string& valueText);

private:
    void installAudio(bool soundDevice, const std::string& audioOut, Trace& trace);
    void openStore(const std::string& dataFolder, Trace& trace);

    std::shared_ptr<TraceLogSink> logSink_;
    std::unique_ptr<SdlAudioOutput> output_;
    std::shared_ptr<AudioMixdown> mixdown_;
    std::string audioOut_;
    std::vector<std::string> previousSearchPaths_;
    std::string previousWritablePath_;
};

}  // namespace runner
