// The folders depend one way: the engine on nothing of ours, the book on the engine (and the
// standard library) only, and the book's folders on the ones below them. The engine's public
// headers, which the book and the hosts include, keep SDL, GL, EGL and the engine's own
// internals (detail/ folders) to the sources behind them. Read from the
// `#include` lines of the tree, so an include that goes the wrong way fails here and names
// itself, whatever it happens to compile with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/FileBytes.h"

namespace {
namespace fs = std::filesystem;

// The book's folders from the bottom up; folders on one level (the screens) know nothing of
// each other.
const std::vector<std::vector<std::string>> kBookLevels = {
    {"shared"}, {"framework"}, {"components"}, {"pages", "home"}, {"shell"}};

struct Include {
    std::string file;  // relative to the tree's root
    std::string header;
    bool quoted;
};

std::vector<Include> includesUnder(const fs::path& root, const std::string& folder) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    if (!fs::is_directory(root / folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string text; std::getline(in, text);)
            if (std::regex_search(text, match, line))
                found.push_back({fs::relative(entry.path(), root).generic_string(), match[2], match[1] == "\""});
    }
    return found;
}

// Every header of the book by its bare name, with the folder it sits in.
std::map<std::string, std::string> bookHeaders(const fs::path& root) {
    std::map<std::string, std::string> folderOf;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Classes"))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            folderOf[entry.path().filename().string()] = entry.path().parent_path().filename().string();
    return folderOf;
}

int levelOf(const std::string& folder) {
    for (std::size_t level = 0; level < kBookLevels.size(); ++level)
        for (const std::string& name : kBookLevels[level])
            if (name == folder) return int(level);
    return -1;
}

std::string bookFault(const Include& include, const std::map<std::string, std::string>& folderOf) {
    const std::string from = fs::path(include.file).parent_path().filename().string();
    if (!include.quoted)
        return include.header.find('.') == std::string::npos ? "" : "a library header beside the engine";
    if (include.header.rfind("engine/", 0) == 0) return "";
    if (include.header.rfind("host/", 0) == 0) return "a host's header";
    const auto found = folderOf.find(include.header);
    if (found == folderOf.end()) return "a header that is not the book's";
    const std::string& to = found->second;
    if (to == from) return "";
    if (levelOf(from) < 0 || levelOf(to) < 0) return "a folder without a level";
    if (levelOf(to) < levelOf(from)) return "";
    return levelOf(to) == levelOf(from) ? "a folder on its own level" : "a folder above it";
}

bool isPublicHeader(const std::string& file) {
    return fs::path(file).extension() == ".h" && file.find("/detail/") == std::string::npos;
}

std::string engineFault(const Include& include) {
    if (include.quoted) {
        if (include.header.rfind("engine/", 0) != 0) return "not the engine's own";
        if (isPublicHeader(include.file) && include.header.find("/detail/") != std::string::npos)
            return "internals in a public header";
        return "";
    }
    for (const char* library : {"SDL", "GLES", "EGL", "GL/"})
        if (isPublicHeader(include.file) && include.header.rfind(library, 0) == 0)
            return "a library's header in a public header";
    return "";
}

// One line per include that goes the wrong way: "file includes header: why".
std::vector<std::string> wrongWayIncludes(const fs::path& root) {
    std::vector<std::string> faults;
    const auto note = [&](const Include& include, const std::string& why) {
        if (!why.empty()) faults.push_back(include.file + " includes " + include.header + ": " + why);
    };
    for (const Include& include : includesUnder(root, "engine")) note(include, engineFault(include));
    const std::map<std::string, std::string> folderOf = bookHeaders(root);
    for (const Include& include : includesUnder(root, "Classes")) note(include, bookFault(include, folderOf));
    return faults;
}

TEST(FolderDirection, TheTreeIncludesOnlyDownwards) {
    const std::vector<std::string> faults = wrongWayIncludes(PB_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    EXPECT_FALSE(includesUnder(PB_SOURCE_DIR, "Classes").empty()) << "no include line was read";
}

struct FaultCase {
    const char* name;
    const char* file;
    const char* line;
    const char* fault;  // empty: none
};

const FaultCase kFaultCases[] = {
    {"DownToTheFramework", "Classes/pages/Page.cpp", "#include \"Row.h\"", ""},
    {"DownToTheEngine", "Classes/shared/Globals.cpp", "#include \"engine/base/Base.h\"", ""},
    {"TheStandardLibrary", "Classes/framework/Row.cpp", "#include <vector>", ""},
    {"WithinItsFolder", "Classes/home/Home.cpp", "#  include \"Home.h\"", ""},
    {"UpToAComponent", "Classes/framework/Row.cpp", "#include \"Popup.h\"",
     "Classes/framework/Row.cpp includes Popup.h: a folder above it"},
    {"UpToTheGlobals", "Classes/shared/Globals.cpp", "#include \"Row.h\"",
     "Classes/shared/Globals.cpp includes Row.h: a folder above it"},
    {"AcrossTheScreens", "Classes/pages/Page.cpp", "#include \"Home.h\"",
     "Classes/pages/Page.cpp includes Home.h: a folder on its own level"},
    {"BookToHost", "Classes/shell/App.cpp", "#include \"host/desktop/Runner.h\"",
     "Classes/shell/App.cpp includes host/desktop/Runner.h: a host's header"},
    {"BookToALibrary", "Classes/home/Home.cpp", "#include <SDL.h>",
     "Classes/home/Home.cpp includes SDL.h: a library header beside the engine"},
    {"EngineToBook", "engine/scene/Node.cpp", "#include \"App.h\"",
     "engine/scene/Node.cpp includes App.h: not the engine's own"},
    {"EngineToHost", "engine/scene/Node.cpp", "#include \"host/jni/Bridge.h\"",
     "engine/scene/Node.cpp includes host/jni/Bridge.h: not the engine's own"},
    {"EngineSourceToGl", "engine/render/Draw.cpp", "#include <GLES2/gl2.h>", ""},
    {"EngineSourceToInternals", "engine/render/Draw.cpp", "#include \"engine/render/detail/Batch.h\"", ""},
    {"InternalsToGl", "engine/render/detail/Batch.h", "#include <GLES2/gl2.h>", ""},
    {"PublicHeaderToGl", "engine/render/Draw.h", "#include <GLES2/gl2.h>",
     "engine/render/Draw.h includes GLES2/gl2.h: a library's header in a public header"},
    {"PublicHeaderToSdl", "engine/render/Draw.h", "#include <SDL.h>",
     "engine/render/Draw.h includes SDL.h: a library's header in a public header"},
    {"PublicHeaderToEgl", "engine/render/Draw.h", "#include <EGL/egl.h>",
     "engine/render/Draw.h includes EGL/egl.h: a library's header in a public header"},
    {"PublicHeaderToInternals", "engine/render/Draw.h", "#include \"engine/render/detail/Batch.h\"",
     "engine/render/Draw.h includes engine/render/detail/Batch.h: internals in a public header"},
};

class FolderDirectionFault : public testing_support::EngineTest, public testing::WithParamInterface<FaultCase> {};

// A small tree: one header per folder, and the case's line added to one file.
TEST_P(FolderDirectionFault, IsNamedOnlyWhenTheIncludeGoesTheWrongWay) {
    const FaultCase c = GetParam();
    const fs::path root = tempDir();
    const std::map<std::string, std::string> files = {
        {"Classes/shared/Globals.h", ""}, {"Classes/framework/Row.h", ""}, {"Classes/components/Popup.h", ""},
        {"Classes/pages/Page.h", ""},     {"Classes/home/Home.h", ""},     {"Classes/shell/App.h", ""},
        {"engine/scene/Node.h", ""}};
    for (const auto& [file, text] : files) {
        fs::create_directories((root / file).parent_path());
        test_files::writeAll((root / file).string(), "#pragma once\n" + text);
    }
    fs::create_directories((root / c.file).parent_path());
    test_files::writeAll((root / c.file).string(), std::string("// a case\n") + c.line + "\n");
    const std::vector<std::string> faults = wrongWayIncludes(root);
    if (std::string(c.fault).empty())
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    else
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
}

INSTANTIATE_TEST_SUITE_P(Includes, FolderDirectionFault, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
