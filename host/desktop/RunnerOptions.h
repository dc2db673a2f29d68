#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/desktop/RendererKind.h"

namespace desktop {

// What the command line asked for, with the defaults already filled in.
struct RunnerOptions {
    bool headless = false;  // true: no window even when a display is available
    std::string script;     // empty: no script; "-": standard input
    std::string trace;      // empty: no trace; "-": standard output
    std::string shots = ".";
    std::string assets;
    std::string data;
    std::string lang = "en";
    std::optional<std::uint64_t> seed;
    int width = 0;  // 0: 768 × 1024, shrunk to fit the screen in a window
    int height = 0;
    // Window frames wait for real time; tests of the window turn it off so nothing sleeps.
    bool realTime = true;
    RendererKind renderer = RendererKind::Gles;
};

}  // namespace desktop
