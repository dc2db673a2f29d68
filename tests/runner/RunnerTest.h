#pragma once
// Whole runs of the runner against the test application, headless unless a
// test asks otherwise, in a fresh folder per test.
#include <optional>
#include <string>
#include <vector>

#include "TraceReader.h"
#include "host/runner/NativeCallbacks.h"
#include "host/runner/RunnerOptions.h"
#include "support/EngineTest.h"

namespace runner_test {

class RunnerTest : public testing_support::EngineTest {
protected:
    RunnerTest();
    // Headless, the test pictures as assets, data, shots and trace in the test's folder.
    runner::RunnerOptions options();
    // Writes the script to a file in the test's folder and runs it; no script: none is given.
    int run(const std::optional<std::string>& script, runner::RunnerOptions runOptions);
    int run(const std::optional<std::string>& script) { return run(script, options()); }
    std::string scriptPath() { return tempDir() + "/script.pbs"; }
    std::vector<TraceEvent> trace();
    std::vector<TraceEvent> events(const std::string& ev);
    // The "text" of every `log` event with this tag, in order.
    std::vector<std::string> logTexts(const std::string& tag);

    std::string out, err;
    int applicationsMade = 0;
    // What the runner delivers the script's host callbacks to; the test application's by default.
    runner::NativeCallbacks callbacks;
};

}  // namespace runner_test
