/*
 * Turns the program's arguments into RunnerOptions. parse fills in the defaults that depend on the
 * environment, then reads the arguments from left to right, so a later option overrides both a
 * default and an earlier use of itself. The two flags are handled in the loop; an option with a
 * value is looked up in a table of setters, which store the value and return false to refuse it.
 * The first error or request for help ends the reading, so what follows it is not looked at.
 */
#include "host/runner/CommandLine.h"

#include <charconv>
#include <map>

#include "engine/base/LogQuote.h"
#include "host/runner/ScriptParser.h"
#include "host/runner/StartScreen.h"

namespace runner {
namespace {

using Setter = bool (*)(RunnerOptions&, const std::string&);

// Long enough for a path given by mistake.
constexpr std::size_t kQuoteLimit = 200;

// The whole text must be decimal digits: from_chars takes no sign, space or prefix, reports a
// number too large for 64 bits as an error, and stops at the first other character. "12" gives 12,
// while "", "-1" and "12a" are refused.
bool parseUnsigned(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Splits at the first 'x': "768x1024" gives 768 and 1024. "768x" fails on its empty second half,
// and "1x2x3" because "2x3" is not a number.
bool parseSize(RunnerOptions& o, const std::string& text) {
    const auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    if (x == std::string::npos || !parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h))
        return false;
    // Zero is refused because 0 in the options means that no size was asked for. The upper limit
    // also keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    o.width = static_cast<int>(w);
    o.height = static_cast<int>(h);
    return true;
}

// The seed is optional in the options, so "--seed 0" is a real seed and differs from giving none.
bool parseSeed(RunnerOptions& o, const std::string& text) {
    std::uint64_t seed = 0;
    if (!parseUnsigned(text, seed)) return false;
    o.seed = seed;
    return true;
}

bool parseMonkey(RunnerOptions& o, const std::string& text) {
    std::uint64_t events = 0;
    // 0 is accepted and means no random events, the same as leaving the option out.
    if (!parseUnsigned(text, events) || events > ScriptParser::kMaxMonkeyEvents) return false;
    o.monkey = events;
    return true;
}

// An unknown name leaves the default renderer in place and rendererNamed false, and the value is
// refused.
bool parseRenderer(RunnerOptions& o, const std::string& text) {
    const auto kind = rendererKindNamed(text);
    if (kind) o.renderer = *kind;
    o.rendererNamed = kind.has_value();
    return kind.has_value();
}

bool nonEmpty(const std::string& text) { return !text.empty(); }

// Every option that takes a value, with the setter that stores it. The map is built on the first
// call and kept; its lambdas capture nothing, which lets them convert to the plain function
// pointer Setter. A setter may store the value before refusing it, so the options mean something
// only when parse doesn't report an error.
const std::map<std::string, Setter>& valueOptions() {
    static const std::map<std::string, Setter> options{
        {"--script",
         [](RunnerOptions& o, const std::string& v) {
             o.script = v;
             return nonEmpty(v);
         }},
        {"--trace",
         [](RunnerOptions& o, const std::string& v) {
             o.trace = v;
             return nonEmpty(v);
         }},
        {"--shots",
         [](RunnerOptions& o, const std::string& v) {
             o.shots = v;
             return nonEmpty(v);
         }},
        {"--assets",
         [](RunnerOptions& o, const std::string& v) {
             o.assets = v;
             return nonEmpty(v);
         }},
        {"--data",
         [](RunnerOptions& o, const std::string& v) {
             o.data = v;
             return nonEmpty(v);
         }},
        {"--lang",
         [](RunnerOptions& o, const std::string& v) {
             o.lang = v;
             return nonEmpty(v);
         }},
        {"--check-assets",
         [](RunnerOptions& o, const std::string& v) {
             o.checkAssets = v;
             return nonEmpty(v);
         }},
        {"--start",
         [](RunnerOptions& o, const std::string& v) {
             // A screen name is checked here, so an unknown one is refused before the run starts.
             o.start = v;
             return StartScreen::isKnown(v);
         }},
        {"--audio-out",
         [](RunnerOptions& o, const std::string& v) {
             o.audioOut = v;
             return nonEmpty(v);
         }},
        {"--seed", parseSeed},
        {"--size", parseSize},
        {"--monkey", parseMonkey},
        {"--renderer", parseRenderer},
    };
    return options;
}

// An empty variable counts as unset. XDG_DATA_HOME=/x gives "/x/picturebook"; with neither
// variable set the folder is "./.local/share/picturebook", below the current folder.
std::string defaultDataFolder(const CommandLine::Environment& getenv) {
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/picturebook";
    const char* home = getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/picturebook";
}

}  // namespace

std::string CommandLine::languageOfLocale(const char* locale) {
    const std::string text = locale ? locale : "";
    // Cuts at the first '_', '.' or '@', whichever comes first. With none of them find_first_of
    // gives npos and substr keeps the whole text. "C.UTF-8" becomes "C" and so ends as "en".
    const std::string language = text.substr(0, text.find_first_of("_.@"));
    if (language.empty() || language == "C" || language == "POSIX") return "en";
    return language;
}

CommandLine::Parsed CommandLine::parse(const std::vector<std::string>& args, const std::string& defaultAssets,
                                       const Environment& getenv) {
    Parsed parsed;
    RunnerOptions& o = parsed.options;
    o.assets = defaultAssets;
    o.data = defaultDataFolder(getenv);
    o.lang = languageOfLocale(getenv("LANG"));
    // Returns a copy of parsed, so the options read before the error go along with it.
    auto fail = [&](std::string message) {
        parsed.outcome = Outcome::Error;
        parsed.error = std::move(message);
        return parsed;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only an argument starting with "--" is split, at its first '='; "--trace=a=b" gives the
        // value "a=b". An empty value as in "--script=" still counts as given, so the setter
        // refuses it instead of the next argument being taken.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            parsed.outcome = Outcome::Help;
            return parsed;
        }
        // A flag given a value, as in "--headless=1", skips this branch, isn't in the table
        // either, and is refused as an unknown option.
        if (name == "--headless" && !value) {
            o.headless = true;
            continue;
        }
        if (name == "--verbose" && !value) {
            o.verbose = true;
            continue;
        }
        const auto option = valueOptions().find(name);
        // Quoted and escaped: an argument holding a line break must not make the refusal two lines.
        if (option == valueOptions().end()) return fail("unknown option " + engine::logQuote(args[i], kQuoteLimit));
        if (!value) {
            if (i + 1 == args.size()) return fail("option " + name + " needs a value");
            // The next argument is taken as it stands, whatever it starts with, which is how
            // "--script -" gets its "-". Advancing i keeps the loop from reading the value as an
            // option.
            value = args[++i];
        }
        if (!option->second(o, *value))
            return fail("bad value " + engine::logQuote(*value, kQuoteLimit) + " for " + name);
    }
    return parsed;
}

const char* CommandLine::usage() {
    return "usage: picturebook [--headless] [--script FILE] [--trace FILE] [--shots DIR]\n"
           "                   [--assets DIR] [--data DIR] [--lang CODE] [--seed N] [--size WxH]\n"
           "                   [--monkey N] [--renderer gles|software] [--verbose]\n"
           "\n"
           "  --headless      no window and no audio device; frames of 1/60 s as fast as possible\n"
           "  --script FILE   run the commands of FILE ('-': standard input), then exit\n"
           "  --trace FILE    write the JSON Lines trace to FILE ('-': standard output)\n"
           "  --shots DIR     folder for the pictures of 'shot' (default: current folder)\n"
           "  --assets DIR    the book's asset folder (default: the assets built with the program)\n"
           "  --data DIR      the writable folder (default: $XDG_DATA_HOME/picturebook)\n"
           "  --lang CODE     the device language reported to the book (default: from LANG)\n"
           "  --seed N        seed every random draw, for reproducible runs\n"
           "  --size WxH      window size in pixels (default: 768x1024, shrunk to fit the screen)\n"
           "  --monkey N      after the script, N random touches, keys, trips to the background\n"
           "                  and host callbacks (reproducible with --seed)\n"
           "  --renderer R    draw with OpenGL ES 2 ('gles', the default) or SDL's software renderer\n"
           "                  ('software'); without a GLES context the software renderer draws,\n"
           "                  and a window whose GL draws on the processor (llvmpipe) uses it\n"
           "                  unless '--renderer gles' is given\n"
           "  --verbose       also print the book's debug lines and its calls to the host (the\n"
           "                  trace has them either way)\n"
           "\n"
           "  --check-assets DIR  check a folder of art against the book's manifest, then exit\n"
           "  --start NAME    open home, page0..page7 (or Mainscreen, Levelscreen, Story1..7) after launch\n"
           "  --audio-out FILE.wav  headless: write what a reader would hear during the run\n"
           "\n"
           "In a window: the mouse touches, Escape or Backspace is the back key, B makes room\n"
           "for a banner, P sends the book to the background and back.\n";
}

}  // namespace runner
