#pragma once
// Whole headless runs of the real book through the runner, in a fresh folder per test.
#include <string>
#include <vector>

#include "TraceReader.h"
#include "host/runner/RunnerOptions.h"
#include "support/EngineTest.h"

namespace tools_test {

class BookRun : public testing_support::EngineTest {
protected:
    void SetUp() override;
    // Headless, seed 1, the generated assets, data and trace in a folder named `name`.
    runner::RunnerOptions options(const std::string& name);
    // Runs the script with those options; the trace comes back read.
    std::vector<runner_test::TraceEvent> run(const std::string& script, const runner::RunnerOptions& runOptions);
    std::string traceFile(const runner::RunnerOptions& runOptions) const { return runOptions.trace; }

    std::string out, err;
};

}  // namespace tools_test
