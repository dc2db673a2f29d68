/*
 * Swaps descriptor 2 for a temporary file with dup2() and later restores the saved copy.
 */
#include "host/desktop/StderrCapture.h"

#include <unistd.h>

namespace desktop {

StderrCapture::StderrCapture() {
    // Sends text buffered earlier to the real standard error.
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    saved_ = dup(STDERR_FILENO);
    // On failure file_ stays null, so finish() gives an empty string.
    if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        saved_ = -1;
        std::fclose(file_);
        file_ = nullptr;
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (!file_) return std::string();
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::string text;
    std::rewind(file_);
    // "a\nb\n" becomes "a; b; ", then "a; b" once trimmed.
    for (int c; (c = std::fgetc(file_)) != EOF;) text += c == '\n' ? std::string("; ") : std::string(1, char(c));
    std::fclose(file_);
    file_ = nullptr;
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "; ") == 0) text.resize(text.size() - 2);
    return text;
}

}  // namespace desktop
