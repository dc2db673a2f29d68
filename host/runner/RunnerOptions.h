#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/runner/RendererKind.h"

namespace runner {

class EventSource;

// What the command line asked for, with the defaults already filled in.
struct RunnerOptions {
    bool headless = false;  // true: no window even when a display is available
    // The console shows warnings, errors and where the output went; verbose adds the book's
    // debug lines, its host calls and its message boxes.
    bool verbose = false;
    std::string script;  // empty: no script; "-": standard input
    std::string trace;   // empty: no trace; "-": standard output
    std::string shots = ".";
    std::string assets;
    std::string data;
    std::string lang = "en";
    std::optional<std::uint64_t> seed;
    std::uint64_t monkey = 0;  // random events after the script (0: none)
    int width = 0;             // 0: 768 × 1024, shrunk to fit the screen in a window
    int height = 0;
    // Window frames wait for real time; tests of the window turn it off so nothing sleeps.
    bool realTime = true;
    // Tools for the people who make the book (see docs/runner.md, extensions).
    std::string checkAssets;  // --check-assets DIR: check the folder and exit
    std::string start;        // --start NAME: the screen opened after the launch steps
    std::string audioOut;     // --audio-out FILE.wav: the headless run's sound, mixed
    // Where the window's input comes from; null: SDL's queue. Window tests feed their own.
    std::shared_ptr<EventSource> events;
    RendererKind renderer = RendererKind::Gles;
    // --renderer was given: a window keeps GLES even where its driver draws on the processor.
    bool rendererNamed = false;
};

}  // namespace runner
