// The book in a web page: index.html turns the page's address into this command line (the
// runner's options, plus --live and --expect URL), mounts the store's folder and starts it.
#include <cstdlib>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "host/runner/BookStartScreens.h"
#include "host/runner/CommandLine.h"
#include "host/runner/ConsoleLogSink.h"
#include "host/web/PageBridge.h"
#include "host/web/StoreMerge.h"
#include "host/web/WebHost.h"

namespace {

std::unique_ptr<web::WebHost>& host() {
    static std::unique_ptr<web::WebHost> instance;
    return instance;
}

// Takes the page's own options out of the runner's command line.
web::PageOptions pageOptions(std::vector<std::string>& args) {
    web::PageOptions page;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--live") {
            page.live = true;
            args.erase(args.begin() + long(i));
        } else if (args[i] == "--expect" && i + 1 < args.size()) {
            page.expectedUrl = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (args[i] == "--lose-context-after" && i + 1 < args.size()) {
            page.loseContextAfter = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else {
            ++i;
        }
    }
    return page;
}

void animationFrame() { host()->animationFrame(); }

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void pb_back() {
    if (host()) host()->back();
}
EMSCRIPTEN_KEEPALIVE void pb_resize(int width, int height) {
    if (host()) host()->resize(width, height);
}
EMSCRIPTEN_KEEPALIVE void pb_compare_shots(const char* folder) {
    if (host()) host()->compareShots(folder);
}
// Writes the keys (one a line) into the stored copy at `path`, for the page to save; 1 when done.
EMSCRIPTEN_KEEPALIVE int pb_merge_store(const char* path, const char* keys) {
    std::vector<std::string> names;
    std::istringstream lines(keys);
    for (std::string name; std::getline(lines, name);)
        if (!name.empty()) names.push_back(name);
    std::string reason;
    if (web::StoreMerge::into(path, names, reason)) return 1;
    std::cerr << "picturebook: the settings could not be merged with the stored copy: " << reason << std::endl;
    return 0;
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const web::PageOptions page = pageOptions(args);
    // Before the options are read: --start names the book's screens.
    runner::BookStartScreens::install();
    const runner::CommandLine::Parsed parsed = runner::CommandLine::parse(args, "/assets", std::getenv);
    if (parsed.outcome != runner::CommandLine::Outcome::Run) {
        web::page::setStatus(web::page::State::Fail, "bad page address: " + parsed.error);
        return 2;
    }
    // The console keeps to warnings and errors; the book's debug lines only with ?verbose (the
    // trace keeps them all).
    engine::Log::clearSinks();
    engine::Log::addSink(std::make_shared<runner::ConsoleLogSink>(
        std::cerr, parsed.options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning));
    host() = std::make_unique<web::WebHost>(parsed.options, page);
    if (std::string reason; !host()->start(reason)) {
        std::cerr << "picturebook: " << reason << std::endl;
        web::page::setStatus(web::page::State::Fail, reason);
        host().reset();
        return 1;
    }
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
