#pragma once
#include <string>
#include <vector>

namespace web {

// What the C++ side tells the page's script (index.html): the page shows the state of a run in
// its DOM, keeps the timing marks a test reads, and copies the store to the browser's storage.
namespace page {

enum class State { Running, Pass, Fail };
void setStatus(State state, const std::string& text);
// The first time `name` happens, counted from the page's navigation start.
void mark(const char* name);
// One animation frame: how long the host's work took, and the screen it showed.
void frameDone(double milliseconds, const std::string& screen);
// The store has written these keys to its file: the page saves them in the browser's storage.
void storeFlushed(const std::vector<std::string>& keys);
// The script is through: fetch `expectedUrl`/NAME.png for each shot into `expectedFolder`,
// then call pb_compare_shots.
void fetchExpectedShots(const std::vector<std::string>& names, const std::string& expectedUrl,
                        const std::string& expectedFolder);
// Loses the canvas' WebGL context (WEBGL_lose_context) and asks for it back once it is gone.
void loseContext();
// Milliseconds of the page's monotonic clock.
double now();

}  // namespace page
}  // namespace web
