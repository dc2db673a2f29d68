// The runner's command line: the input is the locale the environment gives, then the
// arguments, each ended by a NUL byte. A command line is run, answered with the usage text, or
// refused with one line.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "host/runner/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // after the last argument's NUL
    const std::string locale = parts.front();
    const std::vector<std::string> args(parts.begin() + 1, parts.end());
    const auto environment = [&locale](const char* name) -> const char* {
        const std::string wanted(name);
        if (wanted == "LANG" || wanted == "LC_ALL" || wanted == "LC_MESSAGES") return locale.c_str();
        return nullptr;
    };
    const runner::CommandLine::Parsed parsed = runner::CommandLine::parse(args, "/assets", environment);
    if (parsed.outcome == runner::CommandLine::Outcome::Error) {
        if (parsed.error.empty()) fuzz::fail("a refused command line without a reason");
        if (parsed.error.find('\n') != std::string::npos) fuzz::fail("a refusal of more than one line");
    }
    const std::string language = runner::CommandLine::languageOfLocale(locale.c_str());
    if (language.empty()) fuzz::fail("a locale that gives no language");
    return 0;
}
