// The tools' options on the command line.
#include <gtest/gtest.h>

#include "host/runner/BookStartScreens.h"
#include "host/runner/CommandLine.h"

namespace tools_test {
namespace {
using runner::CommandLine;

// The lookup passed last answers null for every name, so the outcome rests on `args` alone.
CommandLine::Parsed parse(std::vector<std::string> args) {
    return CommandLine::parse(args, "/assets", [](const char*) -> const char* { return nullptr; });
}

// --start knows the screens of the book the program installs.
class ToolOptions : public testing::Test {
protected:
    // Installed names outlive a single test, so they are set again before each one; a list left by
    // another test would change which names `--start` accepts.
    void SetUp() override { runner::BookStartScreens::install(); }
};

TEST_F(ToolOptions, TakeTheirValues) {
    // Both spellings are covered, `--start=Story3` and a value as the next argument. The leading
    // space in " art" must survive unchanged.
    const CommandLine::Parsed parsed =
        parse({"--check-assets", " art", "--start=Story3", "--audio-out", "run.wav", "--headless"});
    // Stops here on a failed parse, since the options checked below would only add noise to the
    // parser's error.
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.checkAssets, " art");
    EXPECT_EQ(parsed.options.start, "Story3");
    EXPECT_EQ(parsed.options.audioOut, "run.wav");
    EXPECT_TRUE(parsed.options.headless);
}

TEST_F(ToolOptions, ByDefaultNoneIsAskedFor) {
    const CommandLine::Parsed parsed = parse({});
    EXPECT_TRUE(parsed.options.checkAssets.empty());
    EXPECT_TRUE(parsed.options.start.empty());
    EXPECT_TRUE(parsed.options.audioOut.empty());
}

TEST_F(ToolOptions, BadValuesAreABadCommandLine) {
    // The book's last page is 7, so "page8" is one past the end. An empty value fails in either
    // spelling, as does an option with nothing after it.
    const std::vector<std::vector<std::string>> bad = {{"--start", "page8"}, {"--start", "splash"}, {"--start="},
                                                       {"--check-assets="},  {"--audio-out", ""},   {"--audio-out"}};
    for (const auto& args : bad) EXPECT_EQ(parse(args).outcome, CommandLine::Outcome::Error) << args[0];
}

TEST_F(ToolOptions, TheUsageNamesThem) {
    const std::string usage = CommandLine::usage();
    for (const char* option : {"--check-assets DIR", "--start NAME", "--audio-out FILE.wav"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tools_test
