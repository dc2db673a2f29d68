/*
 * Checks how a command line and an environment become options, an error text or a request for
 * help. The tests go through parse(), which adds a fixed asset folder and an environment built
 * from a map, so the variables of the machine running them play no part. Good input is checked
 * field by field, bad input by the exact wording of its error. The language taken from a locale
 * name is also tested directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "host/runner/CommandLine.h"

namespace runner_test {
namespace {
using runner::CommandLine;

// The returned function owns the map, and the pointers it hands out lead into that map, so they
// last no longer than the function does. A name that is not in the map gives null, as getenv does
// for an unset variable.
CommandLine::Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// A map passed by a test replaces the default one whole, HOME included: the LANG case below runs
// with no HOME at all.
CommandLine::Parsed parse(std::vector<std::string> args,
                          std::map<std::string, std::string> env = {{"HOME", "/home/reader"}}) {
    return CommandLine::parse(args, "/built/assets", environment(std::move(env)));
}

TEST(CommandLine, DefaultsFollowTheEnvironment) {
    const auto parsed = parse({});
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.verbose);
    EXPECT_EQ(parsed.options.assets, "/built/assets");
    EXPECT_EQ(parsed.options.data, "/home/reader/.local/share/picturebook");
    EXPECT_EQ(parsed.options.shots, ".");
    EXPECT_EQ(parsed.options.lang, "en");
    EXPECT_FALSE(parsed.options.seed);
    // A width of 0 means that no --size was given; it cannot be typed, since '0x100' is refused
    // below.
    EXPECT_EQ(parsed.options.width, 0);
    // With both variables set XDG_DATA_HOME wins, and only "/picturebook" is added to it, without
    // the ".local/share" that follows HOME.
    EXPECT_EQ(parse({}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}).options.data, "/xdg/picturebook");
    EXPECT_EQ(parse({}, {{"LANG", "de_DE.UTF-8"}}).options.lang, "de");
}

TEST(CommandLine, EveryOptionIsTaken) {
    // Covers both ways of giving a value, as the next word and after '=' (--data=d), and a lone
    // "-", which is taken as the value of --trace and not as an option.
    const auto parsed =
        parse({"--headless", "--script", "a.pbs", "--trace", "-", "--shots", "out", "--assets", "as", "--data=d",
               "--lang", "PT", "--seed", "42", "--size", "384x512", "--monkey", "500", "--verbose"});
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.pbs");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.shots, "out");
    EXPECT_EQ(o.assets, "as");
    EXPECT_EQ(o.data, "d");
    EXPECT_EQ(o.lang, "PT");  // passed on unchanged, case kept
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 384);
    EXPECT_EQ(o.height, 512);
    EXPECT_EQ(o.monkey, 500u);
    EXPECT_TRUE(o.verbose);
}

// The largest value of each numeric option is taken; one more is refused.
TEST(CommandLine, NumbersAreTakenUpToTheirLimit) {
    // The seed here is 2^64 - 1, which needs all 64 bits. One more than the seed's and the size's
    // limits is refused in the table of faults below.
    const auto largest = parse({"--seed", "18446744073709551615", "--size", "16384x16384", "--monkey", "1000000000"});
    ASSERT_EQ(largest.outcome, CommandLine::Outcome::Run) << largest.error;
    EXPECT_EQ(largest.options.seed, 18446744073709551615u);
    EXPECT_EQ(largest.options.width, 16384);
    EXPECT_EQ(largest.options.monkey, 1000000000u);
    EXPECT_EQ(parse({"--monkey", "1000000001"}).error, "bad value '1000000001' for --monkey");
}

struct BadArguments {
    std::vector<std::string> args;
    const char* error;
};

// Found by GoogleTest through the argument's namespace; without it a failing row would be printed
// as raw bytes.
void PrintTo(const BadArguments& bad, std::ostream* out) { *out << bad.error; }

class BadCommandLineTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadCommandLineTest, IsRefused) {
    const auto parsed = parse(GetParam().args);
    EXPECT_EQ(parsed.outcome, CommandLine::Outcome::Error);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The numeric rows guard against lenient parsing. 4294967297 is 2^32 + 1 and would pass as a width
// of 1 if cut to 32 bits; 18446744073709551616 is 2^64, one past the largest seed; '0x100' is a
// width of 0, not a hexadecimal number. A line break in an argument comes back as the four
// characters \x0A, which keeps the error on one line. A missing value and an empty one ("--lang=")
// are told apart, and a flag given a value is reported as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadCommandLineTest,
    ::testing::Values(BadArguments{{"--window"}, "unknown option '--window'"},
                      BadArguments{{"tour.pbs"}, "unknown option 'tour.pbs'"},
                      BadArguments{{"--script"}, "option --script needs a value"},
                      BadArguments{{"--seed", "-1"}, "bad value '-1' for --seed"},
                      BadArguments{{"--seed", "1\n2"}, "bad value '1\\x0A2' for --seed"},
                      BadArguments{{"--size\n--seed"}, "unknown option '--size\\x0A--seed'"},
                      BadArguments{{"--seed", "12abc"}, "bad value '12abc' for --seed"},
                      BadArguments{{"--seed", "18446744073709551616"}, "bad value '18446744073709551616' for --seed"},
                      BadArguments{{"--seed", "+3"}, "bad value '+3' for --seed"},
                      BadArguments{{"--size", "768"}, "bad value '768' for --size"},
                      BadArguments{{"--size", "16385x100"}, "bad value '16385x100' for --size"},
                      BadArguments{{"--size", "4294967297x100"}, "bad value '4294967297x100' for --size"},
                      BadArguments{{"--size", "-768x1024"}, "bad value '-768x1024' for --size"},
                      BadArguments{{"--size", "768x"}, "bad value '768x' for --size"},
                      BadArguments{{"--size", "0x100"}, "bad value '0x100' for --size"},
                      BadArguments{{"--size", "768x1024x2"}, "bad value '768x1024x2' for --size"},
                      BadArguments{{"--lang="}, "bad value '' for --lang"},
                      BadArguments{{"--monkey", "-1"}, "bad value '-1' for --monkey"},
                      BadArguments{{"--monkey", "1.5"}, "bad value '1.5' for --monkey"},
                      BadArguments{{"--headless=yes"}, "unknown option '--headless=yes'"},
                      BadArguments{{"--verbose=yes"}, "unknown option '--verbose=yes'"}));

TEST(CommandLine, HelpIsNotAnError) { EXPECT_EQ(parse({"--help"}).outcome, CommandLine::Outcome::Help); }

// The language is what stands before the country, the encoding and the modifier:
// "pt_BR.UTF-8@euro" gives "pt". "C" and "POSIX" name no language and fall back to "en", also with
// an encoding attached, as in "C.UTF-8".
TEST(CommandLine, LanguageOfLocale) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"de_DE.UTF-8", "de"}, {"fr_FR", "fr"}, {"pt_BR.UTF-8@euro", "pt"},
        {"ja", "ja"},          {"C", "en"},     {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(CommandLine::languageOfLocale(locale), language) << locale;
    // Null is what the environment lookup gives for an unset variable.
    EXPECT_EQ(CommandLine::languageOfLocale(nullptr), "en");
}

}  // namespace
}  // namespace runner_test
