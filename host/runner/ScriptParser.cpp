/*
 * Turns script text into checked commands, one line at a time. A line is split into words, the
 * first word picks its grammar entry, and the entry's kind picks the code that reads the
 * arguments. The argument parsers return a message, empty for success, and parse puts the file
 * name and line number in front of it. A bad line does not stop the reading, so one pass gathers
 * the faults of the whole script.
 */
#include "host/runner/ScriptParser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/base/NumberText.h"

namespace runner {
namespace {

using Kind = ScriptCommand::Kind;
using Words = std::vector<std::string>;

struct Grammar {
    Kind kind;
    const char* arguments;  // as the usage shows them; empty: none
    // Words that must follow the command; -1 for `host`, where the callback decides.
    int count;
};

const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> commands{
        {"wait", {Kind::Wait, "S", 1}},
        {"tap", {Kind::Tap, "X Y", 2}},
        {"down", {Kind::Down, "X Y", 2}},
        {"move", {Kind::Move, "X Y", 2}},
        {"up", {Kind::Up, "X Y", 2}},
        {"key", {Kind::KeyBack, "back", 1}},
        {"background", {Kind::Background, "", 0}},
        {"foreground", {Kind::Foreground, "", 0}},
        {"host", {Kind::Host, "CALLBACK", -1}},
        {"shot", {Kind::Shot, "NAME", 1}},
        {"quit", {Kind::Quit, "", 0}},
        {"monkey", {Kind::Monkey, "N", 1}},
    };
    return commands;
}

// The four native callbacks and how many arguments each takes.
const std::map<std::string, int>& callbacks() {
    static const std::map<std::string, int> known{
        {"ScaleMyView", 1}, {"isAdColonyAdAvailable", 0}, {"AdColonyVideoShown", 0}, {"saveShareCallback", 0}};
    return known;
}

// Runs of blanks count as one separator, so no word is empty, and the callers rely on that when
// they look at a word's first character. There is no quoting: an argument cannot contain a space
// or tab.
Words split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// Plain decimals only: "-3", "0.5", ".5"; no exponents, no hexadecimal, no "nan".
bool parseDecimal(const std::string& word, double& value) {
    // The sign is skipped only for the check of the characters; the conversion below gets the
    // whole word.
    std::size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    bool digits = false, dot = false;
    for (std::size_t j = i; j < word.size(); ++j) {
        if (word[j] >= '0' && word[j] <= '9')
            digits = true;
        else if (word[j] == '.' && !dot)
            dot = true;
        else
            return false;
    }
    // Words such as "-", "." and "+." get through the loop without a digit and are turned down
    // here.
    if (!digits) return false;
    const std::optional<double> number = engine::NumberText::toDouble(word);
    // The character check does not limit the size: a number of several hundred digits is beyond a
    // double and must not pass as infinity.
    if (!number || !std::isfinite(*number)) return false;
    value = *number;
    return true;
}

std::string countText(int n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// `given` leaves out the command word. `tap 5` yields "'tap' needs 2 arguments (X Y), got 1", and
// `quit now` yields "'quit' takes 0 arguments, got 1".
std::string checkCount(const std::string& command, int expected, const char* names, std::size_t given) {
    if (static_cast<int>(given) == expected) return {};
    const std::string usage = expected ? " (" + std::string(names) + ")" : "";
    const char* verb = static_cast<int>(given) < expected ? " needs " : " takes ";
    return "'" + command + "'" + verb + countText(expected) + usage + ", got " + std::to_string(given);
}

std::string parseNumbers(const Words& words, ScriptCommand& command) {
    // Two slots are enough because parseCommand has checked the count first: one number for a
    // wait, two for the touch commands. A new command with more numbers needs a larger array.
    double values[2] = {0, 0};
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!parseDecimal(words[i], values[i - 1])) return words[0] + ": '" + words[i] + "' is not a number";
    if (command.kind == Kind::Wait) {
        if (values[0] < 0) return "wait: seconds must not be negative";
        // The limit itself is allowed. Checking here keeps the later conversion to frames within
        // 64 bits.
        if (values[0] > ScriptParser::kMaxWaitSeconds)
            return "wait: seconds must be at most " + std::to_string(ScriptParser::kMaxWaitSeconds);
        command.seconds = values[0];
    } else {
        for (const double value : values)
            if (std::fabs(value) > ScriptParser::kMaxCoordinate)
                return words[0] + ": coordinates must lie within -" + std::to_string(ScriptParser::kMaxCoordinate) +
                       " .. " + std::to_string(ScriptParser::kMaxCoordinate);
        // Whole coordinates survive the narrowing to float: the limit of 1,000,000 lies below
        // 2^24, up to which a float holds each integer exactly.
        command.point = engine::Vec2(static_cast<float>(values[0]), static_cast<float>(values[1]));
    }
    return {};
}

std::string parseMonkey(const std::string& word, ScriptCommand& command) {
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be compared too: "12x" reads as 12 and fails only on that test. An unsigned target
    // accepts no sign, so "-5" fails, and a number too large for 64 bits sets the error.
    if (error != std::errc() || end != word.data() + word.size() || count > ScriptParser::kMaxMonkeyEvents)
        return "monkey: N must be a whole number from 0 to " + std::to_string(ScriptParser::kMaxMonkeyEvents);
    command.count = count;
    return {};
}

std::string parseHost(const Words& words, ScriptCommand& command) {
    if (words.size() < 2) return "'host' needs a callback name";
    const auto callback = callbacks().find(words[1]);
    if (callback == callbacks().end())
        return "unknown callback '" + words[1] +
               "' (ScaleMyView, isAdColonyAdAvailable, AdColonyVideoShown, saveShareCallback)";
    // Two words are taken off, `host` and the callback: `host ScaleMyView 2` has three words and
    // so one argument, as the table asks.
    if (auto error = checkCount("host " + words[1], callback->second, "N", words.size() - 2); !error.empty())
        return error;
    command.name = words[1];
    command.args.assign(words.begin() + 2, words.end());
    return {};
}

// Empty when the line is good; the message otherwise.
std::string parseCommand(const Words& words, ScriptCommand& command) {
    const auto entry = grammar().find(words[0]);
    if (entry == grammar().end()) return "unknown command '" + words[0] + "'";
    const Grammar& rule = entry->second;
    // Set before the arguments are read, because parseNumbers looks at the command's kind to tell
    // seconds from coordinates.
    command.kind = rule.kind;
    // Must come before the count check, where the -1 of the `host` entry would match no line.
    if (rule.kind == Kind::Host) return parseHost(words, command);
    if (auto error = checkCount(words[0], rule.count, rule.arguments, words.size() - 1); !error.empty()) return error;
    switch (rule.kind) {
        case Kind::Wait:
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: return parseNumbers(words, command);
        case Kind::Monkey: return parseMonkey(words[1], command);
        case Kind::KeyBack: return words[1] == "back" ? "" : "unknown key '" + words[1] + "' (only 'back')";
        case Kind::Shot:
            command.name = words[1];
            return words[1].find('/') == std::string::npos ? "" : "shot: the name must not contain '/'";
        default: return {};
    }
}

}  // namespace

ScriptParser::Result ScriptParser::parse(std::string_view text, const std::string& fileName) {
    Result result;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // May point past the end, which ends the loop. For "quit\n" the newline is at 4 and start
        // becomes 5, the size, so a final newline adds no empty line.
        start = end + 1;
        // Counted before blank lines and remarks are skipped, so the numbers in messages match the
        // file.
        ++lineNumber;
        // Scripts with CR LF line ends would otherwise carry the '\r' into their last word, and
        // "quit\r" is no known command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const Words words = split(line);
        // A '#' starts a remark only as the first character of the first word; after a command it
        // is an ordinary argument and counts as one.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string error = parseCommand(words, command); !error.empty())
            result.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + error);
        else
            result.commands.push_back(std::move(command));
    }
    return result;
}

ScriptParser::Result ScriptParser::parseFile(const std::string& path) {
    if (path == "-") return parse(std::string(std::istreambuf_iterator<char>(std::cin), {}), "<stdin>");
    std::ifstream in(path, std::ios::binary);
    // Read straight after opening, before a later call can overwrite it; it is used only when the
    // opening failed.
    const int openErrno = errno;
    std::error_code ignored;
    // On some systems a folder opens like a file and fails only when read, hence the separate
    // test.
    if (!in || std::filesystem::is_directory(path, ignored)) {
        Result result;
        const char* reason = in ? "it is a folder" : std::strerror(openErrno);
        result.errors.push_back(path + ":0: cannot read the script (" + reason + ")");
        return result;
    }
    return parse(std::string(std::istreambuf_iterator<char>(in), {}), path);
}

}  // namespace runner
