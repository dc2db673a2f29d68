#pragma once
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

// Folders of a test's own under the system's temporary folder. Each name is made by mkdtemp, so
// two test runs side by side (two checkouts, CI beside a developer) never share one.

// A fresh folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "pbtest") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A folder of this process for what a failing test leaves to be looked at (pictures that
// differ); made at the first call and kept after the run when something was left in it (an
// empty one goes at exit). Empty when it cannot be made.
inline const std::string& keptFolder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pbtest-kept-XXXXXX").string();
        auto* made = new std::string(mkdtemp(pattern.data()) ? pattern : std::string());
        std::atexit([] {
            if (!keptFolder().empty()) rmdir(keptFolder().c_str());  // only when nothing was kept
        });
        return made;
    }();
    return *folder;
}
