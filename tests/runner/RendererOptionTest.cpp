/*
 * Feeds argument lists to the command line parser and checks which renderer comes out, whether it
 * counts as named, how an unknown name fails and that the usage text lists the option.
 */
#include <gtest/gtest.h>

#include "host/runner/CommandLine.h"

namespace runner_test {
namespace {
using runner::CommandLine;
using runner::RendererKind;

CommandLine::Parsed parse(std::vector<std::string> args) {
    // The lookup passed in answers null for each name asked, so the result rests on the arguments
    // alone.
    return CommandLine::parse(args, "/built/assets", [](const char*) -> const char* { return nullptr; });
}

struct RendererCase {
    std::vector<std::string> args;
    RendererKind expected;
    bool named;  // a window keeps it whatever its driver
};

class RendererOptionTest : public ::testing::TestWithParam<RendererCase> {};

TEST_P(RendererOptionTest, ChoosesWhatDraws) {
    const auto parsed = parse(GetParam().args);
    // A failed parse stops the test here, with its message, before the options are read.
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.renderer, GetParam().expected);
    EXPECT_EQ(parsed.options.rendererNamed, GetParam().named);
}

// No arguments and an explicit "gles" choose the same renderer; just the named flag tells them
// apart. The last two cases cover both spellings, with a space and with "=".
INSTANTIATE_TEST_SUITE_P(Choices, RendererOptionTest,
                         ::testing::Values(RendererCase{{}, RendererKind::Gles, false},
                                           RendererCase{{"--renderer", "gles"}, RendererKind::Gles, true},
                                           RendererCase{{"--renderer", "software"}, RendererKind::Software, true},
                                           RendererCase{{"--renderer=software"}, RendererKind::Software, true}));

TEST(RendererOption, AnUnknownRendererIsRefused) {
    const auto parsed = parse({"--renderer", "opengl"});
    EXPECT_EQ(parsed.outcome, CommandLine::Outcome::Error);
    EXPECT_EQ(parsed.error, "bad value 'opengl' for --renderer");
}

TEST(RendererOption, TheUsageNamesIt) {
    EXPECT_NE(std::string(CommandLine::usage()).find("--renderer gles|software"), std::string::npos);
}

}  // namespace
}  // namespace runner_test
