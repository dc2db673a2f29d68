#pragma once
#include <string>

namespace desktop {

// One line of the asset check: a file the book names, what is wrong with it and what the
// book will do about it. A note (a picture of another size, a narration longer than its
// page's reading time) is reported but does not fail the check.
struct AssetFinding {
    enum class Kind { Missing, Broken, Note };

    Kind kind = Kind::Broken;
    std::string file;
    std::string problem;
    std::string consequence;

    // "FILE": PROBLEM; the book CONSEQUENCE. The name is quoted so leading spaces show.
    std::string line() const { return '"' + file + "\": " + problem + "; the book " + consequence; }
};

}  // namespace desktop
