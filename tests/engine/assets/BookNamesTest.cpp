// Every file name written in the book's sources exists in the generated asset
// folder: a name the manifest forgot would leave an empty node on some page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::set<std::string> namesInSources(const fs::path& folder) {
    static const std::regex literal(R"re("([^"\\\n]*\.(png|mp3|json|atlas|plist|ttf))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

bool exists(const std::string& name) { return fs::is_regular_file(fs::path(PB_ASSET_DIR) / name); }

// "Flower_%d.png": at least one index from 0 to 60 names a file.
bool somePatternFileExists(const std::string& pattern) {
    const auto at = pattern.find("%d");
    for (int i = 0; i <= 60; ++i)
        if (exists(pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2))) return true;
    return false;
}

// Not asset names: the picture the book writes itself, a bare extension the
// voice lines are built with, and names spelled out in comments.
bool isAssetName(const std::string& name) {
    return name != "Image_Save.png" && name.front() != '.' && name.find('<') == std::string::npos;
}

TEST(BookNames, EveryFileNamedInTheBookIsGenerated) {
    const auto names = namesInSources(fs::path(PB_SOURCE_DIR) / "Classes");
    ASSERT_GT(names.size(), 100u) << "the scan found too few names to be looking at the book";
    for (const std::string& name : names) {
        if (!isAssetName(name)) continue;
        if (name.find("%s") != std::string::npos) continue;  // voice patterns: their files are optional
        if (name.find("%d") != std::string::npos) {
            EXPECT_TRUE(somePatternFileExists(name)) << name;
        } else {
            EXPECT_TRUE(exists(name)) << name;
        }
    }
}

}  // namespace
