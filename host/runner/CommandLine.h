#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/runner/RunnerOptions.h"

namespace runner {

// The runner's command line (see the usage text). Defaults that depend on the
// environment (data folder, language) are read through `getenv`.
class CommandLine {
public:
    using Environment = std::function<const char*(const char*)>;

    enum class Outcome { Run, Help, Error };
    struct Parsed {
        Outcome outcome = Outcome::Run;
        RunnerOptions options;
        std::string error;  // for Outcome::Error: one line, without the program name
    };

    static Parsed parse(const std::vector<std::string>& args, const std::string& defaultAssets,
                        const Environment& getenv);
    static const char* usage();
    // "de_DE.UTF-8" gives "de"; "C", "POSIX", empty or unset give "en".
    static std::string languageOfLocale(const char* locale);
};

}  // namespace runner
