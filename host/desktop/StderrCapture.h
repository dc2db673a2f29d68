#pragma once
#include <cstdio>
#include <string>

namespace desktop {

// While it lives, what the process writes to its standard error goes to a file of its own;
// finish() puts standard error back and gives what was written. For libraries that print their
// own messages (libpng's "IDAT: CRC error") where a tool wants them inside its own lines. Only
// for a moment in a single-threaded tool: another thread's lines would be caught too.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written, its lines joined by "; ", without a trailing newline. Once only.
    std::string finish();

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

}  // namespace desktop
