/*
 * Carries out whole runs for the tests and reads back what they wrote. A run puts the script in a
 * file, builds a runner around a factory for the test application and captures both console
 * streams. Afterwards trace() parses the trace file, events() picks one kind out of it and
 * logTexts() narrows the log events to one tag, so each call reads the file anew.
 */
#include "RunnerTest.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "TestApplication.h"
#include "host/desktop/Runner.h"

namespace runner_test {

RunnerTest::RunnerTest() : callbacks(TestApplication::callbacks()) {}

runner::RunnerOptions RunnerTest::options() {
    runner::RunnerOptions o;
    o.headless = true;
    o.assets = PB_TEST_DATA_DIR;
    o.data = tempDir() + "/data";
    o.shots = tempDir() + "/shots";
    o.trace = tempDir() + "/trace.jsonl";
    o.lang = "de";
    o.seed = 7;
    return o;
}

int RunnerTest::run(const std::optional<std::string>& script, runner::RunnerOptions runOptions) {
    if (script) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the runner opens it.
        std::ofstream(scriptPath()) << *script;
        runOptions.script = scriptPath();
    }
    std::ostringstream outStream, errStream;
    const int status = desktop::Runner(
                           runOptions,
                           [this]() -> engine::Application* {
                               ++applicationsMade;
                               return new TestApplication();
                           },
                           callbacks, outStream, errStream)
                           .run();
    // Both texts are replaced by each run, whereas applicationsMade keeps adding up.
    out = outStream.str();
    err = errStream.str();
    return status;
}

std::vector<TraceEvent> RunnerTest::trace() {
    // Reads the default path, whatever trace option the run was given.
    std::ifstream in(tempDir() + "/trace.jsonl");
    return readTrace(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::vector<TraceEvent> RunnerTest::events(const std::string& ev) {
    std::vector<TraceEvent> matching;
    for (TraceEvent& event : trace())
        if (event.ev == ev) matching.push_back(std::move(event));
    return matching;
}

std::vector<std::string> RunnerTest::logTexts(const std::string& tag) {
    std::vector<std::string> texts;
    for (const TraceEvent& event : events("log"))
        if (event.field.at("tag") == tag) texts.push_back(event.field.at("text"));
    return texts;
}

}  // namespace runner_test
