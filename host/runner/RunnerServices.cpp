#include "host/runner/RunnerServices.h"

#include <regex>

#include "engine/audio/PcmAudioEngine.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MessageBox.h"
#include "engine/store/UserDefault.h"
#include "host/runner/AudioMixdown.h"
#include "host/runner/RunnerHost.h"
#include "host/runner/SdlAudioOutput.h"
#include "host/runner/TraceLogSink.h"
#include "host/runner/TraceMessageBox.h"
#include "host/runner/TracingAudioEngine.h"

namespace runner {
namespace {
using namespace engine;

bool isJsonNumber(const std::string& text) {
    static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
    return std::regex_match(text, number);
}

std::string resolveInAssets(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return path.empty() ? file : path;
}
}  // namespace

RunnerServices::RunnerServices(const RunnerOptions& options, bool soundDevice, Trace& trace, std::ostream& console)
    : logSink_(std::make_shared<TraceLogSink>(trace)) {
    Log::addSink(logSink_);
    // A window run has a reader at the screen: what the device would show them is printed.
    const bool someoneWatches = soundDevice || options.verbose;
    MessageBoxSink::install(std::make_shared<TraceMessageBox>(trace, console, someoneWatches));
    HostCalls::install(std::make_shared<RunnerHost>(trace, console, HostConsole{options.verbose, someoneWatches}));
    FileUtils* files = FileUtils::getInstance();
    previousSearchPaths_ = files->getSearchPaths();
    previousWritablePath_ = files->getWritablePath();
    files->setSearchPaths({options.assets});
    files->setWritablePath(options.data);
    if (options.seed) RandomSource::install(std::make_shared<SeededRandom>(*options.seed));
    installAudio(soundDevice, options.audioOut, trace);
    if (soundDevice && !options.audioOut.empty())
        console << "picturebook: --audio-out is for headless runs; this one plays on the sound device\n";
    openStore(options.data, trace);
}

RunnerServices::~RunnerServices() {
    UserDefault::getInstance()->setWriteObserver(nullptr);
    UserDefault::close();
    // The engine goes before the mixer its sound device pulls (output_, a member).
    AudioEngine::install(nullptr);
    mixdown_.reset();
    AudioEngine::setPathResolver(nullptr);
    RandomSource::install(nullptr);
    FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
    FileUtils::getInstance()->setWritablePath(previousWritablePath_);
    HostCalls::install(nullptr);
    MessageBoxSink::install(nullptr);
    Log::removeSink(logSink_);
}

void RunnerServices::installAudio(bool soundDevice, const std::string& audioOut, Trace& trace) {
    // One engine everywhere, the device's: on the sound device SDL's audio thread pulls it, headless
    // the engine's clock does (and --audio-out keeps what it pulled).
    const auto clock = [] { return Director::getInstance()->getTotalTime(); };
    std::shared_ptr<AudioEngine> backend;
    if (soundDevice) {
        output_ = std::make_unique<SdlAudioOutput>();
        output_->open();  // without a device it logs once and nothing is heard
        backend = std::make_shared<PcmAudioEngine>(output_->mixer(), clock);
    } else {
        backend = mixdown_ = std::make_shared<AudioMixdown>(clock, !audioOut.empty());
        audioOut_ = audioOut;
    }
    AudioEngine::setPathResolver(resolveInAssets);
    AudioEngine::install(std::make_shared<TracingAudioEngine>(backend, trace));
}

bool RunnerServices::writeAudioOut(std::string& reason) {
    if (!mixdown_ || audioOut_.empty() || mixdown_->write(audioOut_, reason)) return true;
    reason = "cannot write the sound '" + audioOut_ + "': " + reason;
    return false;
}

void RunnerServices::openStore(const std::string& dataFolder, Trace& trace) {
    // Opened first: asking for the store before any file is open would make (and log) a memory store.
    UserDefault::open(dataFolder + "/UserDefault.sqlite")
        ->setWriteObserver([&trace](const std::string& key, const char* type, const std::string& valueText) {
            trace.write(
                trace.event("store").text("key", key).text("type", type).raw("value", storeValueJson(type, valueText)));
        });
}

std::string RunnerServices::storeValueJson(const char* type, const std::string& valueText) {
    const std::string kind = type ? type : "";
    if (kind == "bool" && (valueText == "true" || valueText == "false")) return valueText;
    if ((kind == "int" || kind == "float") && isJsonNumber(valueText)) return valueText;
    return engine::JsonWriter::quoted(valueText);
}

}  // namespace runner
