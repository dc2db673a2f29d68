/*
 * Carries out one run of the book inside the test process. The options place every file of a run
 * below the test's temporary folder; the run then writes the script there, gives the runner the
 * book's entry points and reads the trace back. Using the same name again in one test means the
 * same paths.
 */
#include "BookRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BookModule.h"
#include "host/desktop/Runner.h"
#include "host/runner/BookStartScreens.h"
#include "support/FileBytes.h"

namespace tools_test {

void BookRun::SetUp() {
    EngineTest::SetUp();
    runner::BookStartScreens::install();
}

runner::RunnerOptions BookRun::options(const std::string& name) {
    runner::RunnerOptions o;
    o.headless = true;
    o.assets = PB_ASSET_DIR;
    const std::string folder = tempDir() + "/" + name;
    o.data = folder + "/data";
    o.shots = folder + "/shots";
    o.trace = folder + "/trace.jsonl";
    o.script = folder + "/script.pbs";
    o.lang = "en";
    o.seed = 1;
    return o;
}

std::vector<runner_test::TraceEvent> BookRun::run(const std::string& script, const runner::RunnerOptions& o) {
    std::filesystem::create_directories(std::filesystem::path(o.script).parent_path());
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the runner opens it.
    std::ofstream(o.script) << script;
    const runner::NativeCallbacks callbacks{book::ScaleMyView, book::isAdColonyAdAvailable, book::AdColonyVideoShown,
                                            book::saveShareCallback};
    std::ostringstream outStream, errStream;
    const int status = desktop::Runner(o, book::nativeInit, callbacks, outStream, errStream).run();
    out = outStream.str();
    err = errStream.str();
    EXPECT_EQ(status, 0) << err;
    return runner_test::readTrace(test_files::readAll(o.trace));
}

}  // namespace tools_test
