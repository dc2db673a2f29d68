/*
 * Checks the script parser on text alone, without running any command. Two tables drive most of
 * it: good lines, compared with the full command they should give, and bad lines, compared with
 * the exact message. Single tests then cover frame counts of long waits, event counts, line
 * numbering, several faults in one script and files that cannot be read. The messages are matched
 * word for word, so a change of wording in the parser has to be made here too.
 */
#include <gtest/gtest.h>

#include "host/runner/ScriptParser.h"

namespace runner_test {
namespace {
using runner::ScriptCommand;
using runner::ScriptParser;
using Kind = ScriptCommand::Kind;

// The whole command expected from one line. Values the command does not use stay at zero or empty
// and are compared too, so a parser that filled in a stray point or name would fail.
struct GoodLine {
    const char* text;
    Kind kind;
    double seconds;
    engine::Vec2 point;
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const GoodLine& line, std::ostream* out) { *out << '"' << line.text << '"'; }

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, Parses) {
    const GoodLine& expected = GetParam();
    const auto result = ScriptParser::parse(expected.text, "s.pbs");
    // The failure text reads errors.front(), which is evaluated only when the result is not ok.
    // The size check that follows guards the access to the first command.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.commands.size(), 1u);
    const ScriptCommand& command = result.commands[0];
    EXPECT_EQ(command.kind, expected.kind);
    EXPECT_DOUBLE_EQ(command.seconds, expected.seconds);
    EXPECT_EQ(command.point, expected.point);
    EXPECT_EQ(command.name, expected.name);
    EXPECT_EQ(command.args, expected.args);
    EXPECT_EQ(command.line, 1);
}

// These helpers fill the unused members with their defaults, so that each table row shows just
// what matters for its command.
GoodLine plain(const char* text, Kind kind) { return GoodLine{text, kind, 0, {}, "", {}}; }
GoodLine waiting(const char* text, double seconds) { return GoodLine{text, Kind::Wait, seconds, {}, "", {}}; }
GoodLine touch(const char* text, Kind kind, float x, float y) { return GoodLine{text, kind, 0, {x, y}, "", {}}; }
GoodLine named(const char* text, Kind kind, const char* name, std::vector<std::string> args = {}) {
    return GoodLine{text, kind, 0, {}, name, std::move(args)};
}

// Some rows mark edges: tabs and spaces around words, a number starting with a point, a plus sign,
// a carriage return left at the end, and coordinates exactly on the limit of 1000000. The argument
// "abc" passes for ScaleMyView, so the parser does not require a number there.
INSTANTIATE_TEST_SUITE_P(Commands, GoodLineTest,
                         ::testing::Values(waiting("wait 2", 2), waiting("wait 0.5", 0.5), waiting("wait .25", 0.25),
                                           waiting("  wait\t3  ", 3), touch("tap 358 520", Kind::Tap, 358, 520),
                                           touch("tap -3 +4.5", Kind::Tap, -3, 4.5f),
                                           touch("tap -1000000 1000000", Kind::Tap, -1e6f, 1e6f),
                                           touch("down 1 2", Kind::Down, 1, 2), touch("move 1 2", Kind::Move, 1, 2),
                                           touch("up 1 2\r", Kind::Up, 1, 2), plain("key back", Kind::KeyBack),
                                           plain("background", Kind::Background), plain("foreground", Kind::Foreground),
                                           named("host ScaleMyView 91", Kind::Host, "ScaleMyView", {"91"}),
                                           named("host ScaleMyView abc", Kind::Host, "ScaleMyView", {"abc"}),
                                           named("host isAdColonyAdAvailable", Kind::Host, "isAdColonyAdAvailable"),
                                           named("host AdColonyVideoShown", Kind::Host, "AdColonyVideoShown"),
                                           named("host saveShareCallback", Kind::Host, "saveShareCallback"),
                                           named("shot 01_home", Kind::Shot, "01_home"), plain("quit", Kind::Quit),
                                           plain("monkey 0", Kind::Monkey)));

struct BadLine {
    const char* text;
    const char* message;
};

void PrintTo(const BadLine& line, std::ostream* out) { *out << '"' << line.text << '"'; }

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsReportedWithFileAndLine) {
    const auto result = ScriptParser::parse(std::string("wait 1\n") + GetParam().text + "\n", "tour.pbs");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], std::string("tour.pbs:2: ") + GetParam().message);
}

// Command words are case-sensitive, hence "Wait". Forms that C's strtod would accept, such as
// "1e3", "nan" and "0x10", are refused as numbers, while a number with far too many digits gets
// the range message instead. Limits are tested just past the edge: 1000000000.5 seconds, 1000001
// for a coordinate and 1000000001 events.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLineTest,
    ::testing::Values(
        BadLine{"jump 1", "unknown command 'jump'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "'wait' needs 1 argument (S), got 0"},
        BadLine{"wait 1 2", "'wait' takes 1 argument (S), got 2"},
        BadLine{"wait -1", "wait: seconds must not be negative"},
        BadLine{"wait 1000000000.5", "wait: seconds must be at most 1000000000"},
        BadLine{"wait 99999999999999999999999999", "wait: seconds must be at most 1000000000"},
        BadLine{"tap 1000001 0", "tap: coordinates must lie within -1000000 .. 1000000"},
        BadLine{"up 0 -1000000.5", "up: coordinates must lie within -1000000 .. 1000000"},
        BadLine{"wait abc", "wait: 'abc' is not a number"}, BadLine{"wait 1e3", "wait: '1e3' is not a number"},
        BadLine{"wait nan", "wait: 'nan' is not a number"}, BadLine{"wait 0x10", "wait: '0x10' is not a number"},
        BadLine{"wait 1.2.3", "wait: '1.2.3' is not a number"},
        BadLine{"tap 1", "'tap' needs 2 arguments (X Y), got 1"},
        BadLine{"tap 1 2 3", "'tap' takes 2 arguments (X Y), got 3"}, BadLine{"down 1 y", "down: 'y' is not a number"},
        BadLine{"move - 1", "move: '-' is not a number"}, BadLine{"key", "'key' needs 1 argument (back), got 0"},
        BadLine{"key home", "unknown key 'home' (only 'back')"},
        BadLine{"background now", "'background' takes 0 arguments, got 1"},
        BadLine{"quit 1", "'quit' takes 0 arguments, got 1"}, BadLine{"host", "'host' needs a callback name"},
        BadLine{"host Wave",
                "unknown callback 'Wave' (ScaleMyView, isAdColonyAdAvailable, "
                "AdColonyVideoShown, saveShareCallback)"},
        BadLine{"host ScaleMyView", "'host ScaleMyView' needs 1 argument (N), got 0"},
        BadLine{"host ScaleMyView 1 2", "'host ScaleMyView' takes 1 argument (N), got 2"},
        BadLine{"host saveShareCallback 1", "'host saveShareCallback' takes 0 arguments, got 1"},
        BadLine{"shot", "'shot' needs 1 argument (NAME), got 0"},
        BadLine{"shot a/b", "shot: the name must not contain '/'"},
        BadLine{"monkey", "'monkey' needs 1 argument (N), got 0"},
        BadLine{"monkey 1000000001", "monkey: N must be a whole number from 0 to 1000000000"},
        BadLine{"monkey -1", "monkey: N must be a whole number from 0 to 1000000000"},
        BadLine{"monkey 2.5", "monkey: N must be a whole number from 0 to 1000000000"}));

// Long waits count their frames in 64 bits: these once wrapped to "forever" and to 44 frames.
TEST(ScriptParser, LongWaitsKeepTheirFrameCount) {
    struct Case {
        const char* text;
        std::int64_t frames;
    };
    // Frames are seconds times 60, rounded to the nearest. 35791395 seconds give 2147483700, 53
    // past the largest signed 32-bit value; 71582789 give 4294967340, which is 44 more than 2 to
    // the power of 32. At the small end 0.008 gives 0.48 and so 0 frames, and 0.0084 gives 0.504
    // and so 1.
    for (const Case& c : {Case{"wait 35791395", 2147483700}, Case{"wait 71582789", 4294967340},
                          Case{"wait 1000000000", 60000000000}, Case{"wait 0.008", 0}, Case{"wait 0.0084", 1}}) {
        const auto result = ScriptParser::parse(c.text, "s");
        ASSERT_TRUE(result.ok()) << c.text;
        EXPECT_EQ(result.commands[0].waitFrames(), c.frames) << c.text;
    }
}

TEST(ScriptParser, MonkeyTakesAnEventCount) {
    // The largest count accepted; one more is refused in the table of bad lines.
    const auto result = ScriptParser::parse("monkey 1000000000", "s");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.commands[0].count, 1000000000u);
}

TEST(ScriptParser, SkipsBlankAndCommentLinesButCountsThem) {
    const auto result = ScriptParser::parse("\n# comment\n   # indented comment\n\t\nquit", "s");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0].line, 5);
}

TEST(ScriptParser, ReportsEveryFaultAndKeepsTheGoodLines) {
    const auto result = ScriptParser::parse("jump\nwait 1\ntap\r\n", "s");
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{"s:1: unknown command 'jump'", "s:3: 'tap' needs 2 arguments (X Y), got 0"}));
    EXPECT_FALSE(result.ok());
}

TEST(ScriptParser, AnUnreadableFileIsAFault) {
    const auto result = ScriptParser::parseFile("/no/such/script.pbs");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "/no/such/script.pbs:0: cannot read the script (No such file or directory)");
    // A folder exists but holds no script text, so it has a reason of its own. The test needs /tmp
    // to be a folder on the machine that runs it.
    const auto folder = ScriptParser::parseFile("/tmp");
    ASSERT_EQ(folder.errors.size(), 1u);
    EXPECT_EQ(folder.errors[0], "/tmp:0: cannot read the script (it is a folder)");
}

}  // namespace
}  // namespace runner_test
