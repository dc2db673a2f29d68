// The folders depend one way: the engine on nothing of ours, the book on the engine (and the
// standard library) only, the hosts on the engine, the book and the kit below them, and within
// each the folders on the ones below them. The engine's public headers, which the book and the
// hosts include, keep SDL, GL, EGL and the engine's own internals (detail/ folders) to the
// sources behind them. Read from the `#include` lines of the tree, so an include that goes the
// wrong way fails here and names itself, whatever it happens to compile with.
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
using Levels = std::vector<std::vector<std::string>>;
const Levels kBookLevels = {{"shared"}, {"framework"}, {"components"}, {"pages", "home"}, {"shell"}};

// The engine's folders from the bottom up.
const Levels kEngineLevels = {{"base"}, {"store", "core"}, {"plist", "audio", "skeleton", "render"}, {"particle"}};

// The hosts: the scripted runner's kit under the programs that use it, which know nothing of
// each other.
const Levels kHostLevels = {{"runner"}, {"desktop", "web", "jni"}};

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

int levelOf(const Levels& levels, const std::string& folder) {
    for (std::size_t level = 0; level < levels.size(); ++level)
        for (const std::string& name : levels[level])
            if (name == folder) return int(level);
    return -1;
}

// Why an include from one ranked folder into another goes the wrong way, or "".
std::string rankFault(const Levels& levels, const std::string& from, const std::string& to) {
    if (to == from) return "";
    const int fromLevel = levelOf(levels, from), toLevel = levelOf(levels, to);
    if (fromLevel < 0 || toLevel < 0) return "a folder without a level";
    if (toLevel < fromLevel) return "";
    return toLevel == fromLevel ? "a folder on its own level" : "a folder above it";
}

// The folder right below `top` ("engine/render/detail/Batch.h" under "engine" is "render").
std::string folderUnder(const std::string& path, const std::string& top) {
    const fs::path relative = fs::path(path).lexically_relative(top);
    return relative.empty() || relative.begin() == relative.end() ? "" : relative.begin()->string();
}

std::string engineUnit(const std::string& path) { return folderUnder(path, "engine"); }

std::string bookFault(const Include& include, const std::map<std::string, std::string>& folderOf) {
    const std::string from = fs::path(include.file).parent_path().filename().string();
    if (!include.quoted)
        return include.header.find('.') == std::string::npos ? "" : "a library header beside the engine";
    if (include.header.rfind("engine/", 0) == 0) return "";
    if (include.header.rfind("host/", 0) == 0) return "a host's header";
    const auto found = folderOf.find(include.header);
    if (found == folderOf.end()) return "a header that is not the book's";
    return rankFault(kBookLevels, from, found->second);
}

bool isPublicHeader(const std::string& file) {
    return fs::path(file).extension() == ".h" && file.find("/detail/") == std::string::npos;
}

std::string engineFault(const Include& include) {
    if (include.quoted) {
        if (include.header.rfind("engine/", 0) != 0) return "not the engine's own";
        if (isPublicHeader(include.file) && include.header.find("/detail/") != std::string::npos)
            return "internals in a public header";
        return rankFault(kEngineLevels, engineUnit(include.file), engineUnit(include.header));
    }
    for (const char* library : {"SDL", "GLES", "EGL", "GL/"})
        if (isPublicHeader(include.file) && include.header.rfind(library, 0) == 0)
            return "a library's header in a public header";
    return "";
}

// A host includes the engine, the book's headers by their bare names, the asset manifest's
// reader, the headers beside it, and the hosts below it.
std::string hostFault(const fs::path& root, const Include& include,
                      const std::map<std::string, std::string>& folderOf) {
    if (!include.quoted) return "";
    const std::string& header = include.header;
    if (header.rfind("engine/", 0) == 0 || header.rfind("assets/manifest/", 0) == 0) return "";
    if (header.rfind("host/", 0) == 0)
        return rankFault(kHostLevels, folderUnder(include.file, "host"), folderUnder(header, "host"));
    if (header.find('/') == std::string::npos &&
        (folderOf.count(header) || fs::exists(root / fs::path(include.file).parent_path() / header)))
        return "";
    return "not the engine's, the book's, the manifest's or a host's";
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
    for (const Include& include : includesUnder(root, "host")) note(include, hostFault(root, include, folderOf));
    return faults;
}

TEST(FolderDirection, TheTreeIncludesOnlyDownwards) {
    const std::vector<std::string> faults = wrongWayIncludes(PB_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    for (const char* folder : {"Classes", "engine", "host"})
        EXPECT_FALSE(includesUnder(PB_SOURCE_DIR, folder).empty()) << "no include line was read in " << folder;
}

struct FaultCase {
    const char* name;
    const char* file;
    const char* line;
    const char* why;  // empty: no fault
};

// What the first include of a line names: "engine/base/Ref.h" of #include "engine/base/Ref.h".
std::string headerOf(const std::string& line) {
    const std::size_t open = line.find_first_of("\"<");
    return line.substr(open + 1, line.find_first_of("\">", open + 1) - open - 1);
}

const FaultCase kFaultCases[] = {
    {"DownToTheFramework", "Classes/pages/Page.cpp", "#include \"Row.h\"", ""},
    {"DownToTheEngine", "Classes/shared/Globals.cpp", "#include \"engine/base/Base.h\"", ""},
    {"TheStandardLibrary", "Classes/framework/Row.cpp", "#include <vector>", ""},
    {"WithinItsFolder", "Classes/home/Home.cpp", "#  include \"Home.h\"", ""},
    {"UpToAComponent", "Classes/framework/Row.cpp", "#include \"Popup.h\"", "a folder above it"},
    {"UpToTheGlobals", "Classes/shared/Globals.cpp", "#include \"Row.h\"", "a folder above it"},
    {"AcrossTheScreens", "Classes/pages/Page.cpp", "#include \"Home.h\"", "a folder on its own level"},
    {"BookToHost", "Classes/shell/App.cpp", "#include \"host/desktop/Runner.h\"", "a host's header"},
    {"BookToALibrary", "Classes/home/Home.cpp", "#include <SDL.h>", "a library header beside the engine"},
    {"EngineToBook", "engine/core/Node.cpp", "#include \"App.h\"", "not the engine's own"},
    {"EngineToHost", "engine/core/Node.cpp", "#include \"host/jni/Bridge.h\"", "not the engine's own"},
    {"EngineSourceToGl", "engine/render/Draw.cpp", "#include <GLES2/gl2.h>", ""},
    {"EngineSourceToInternals", "engine/render/Draw.cpp", "#include \"engine/render/detail/Batch.h\"", ""},
    {"InternalsToGl", "engine/render/detail/Batch.h", "#include <GLES2/gl2.h>", ""},
    {"PublicHeaderToGl", "engine/render/Draw.h", "#include <GLES2/gl2.h>", "a library's header in a public header"},
    {"PublicHeaderToSdl", "engine/render/Draw.h", "#include <SDL.h>", "a library's header in a public header"},
    {"PublicHeaderToEgl", "engine/render/Draw.h", "#include <EGL/egl.h>", "a library's header in a public header"},
    {"EngineDownToBase", "engine/skeleton/Bone.cpp", "#include \"engine/base/Ref.h\"", ""},
    {"CoreUpToTheDrawing", "engine/core/Node.cpp", "#include \"engine/render/Picture.h\"", "a folder above it"},
    {"DrawingDownToTheCore", "engine/render/Draw.cpp", "#include \"engine/core/Node.h\"", ""},
    {"BaseUpToTheCore", "engine/base/Ref.cpp", "#include \"engine/core/Node.h\"", "a folder above it"},
    {"CoreUpToTheStore", "engine/core/Action.cpp", "#include \"engine/store/UserDefault.h\"",
     "a folder on its own level"},
    {"InternalsAcrossTheDrawingLevel", "engine/render/detail/Batch.cpp", "#include \"engine/audio/Sound.h\"",
     "a folder on its own level"},
    {"EngineToAnUnrankedFolder", "engine/core/Node.cpp", "#include \"engine/misc/Thing.h\"",
     "a folder without a level"},
    {"ProgramDownToTheKit", "host/desktop/Runner.cpp", "#include \"host/runner/Trace.h\"", ""},
    {"HostToTheEngineAndBook", "host/web/WebHost.cpp", "#include \"engine/core/Node.h\"\n#include \"App.h\"", ""},
    {"HostBeside", "host/jni/Module.cpp", "#include \"Module.h\"", ""},
    {"CheckToTheManifest", "host/desktop/AssetCheck.cpp", "#include \"assets/manifest/Manifest.h\"", ""},
    {"KitUpToTheProgram", "host/runner/Trace.cpp", "#include \"host/desktop/Runner.h\"", "a folder above it"},
    {"PageToTheProgram", "host/web/WebHost.cpp", "#include \"host/desktop/Runner.h\"", "a folder on its own level"},
    {"CheckToTheGenerator", "host/desktop/AssetCheck.cpp", "#include \"assets/generator/Canvas.h\"",
     "not the engine's, the book's, the manifest's or a host's"},
    {"HostToAStrayHeader", "host/jni/Module.cpp", "#include \"Nowhere.h\"",
     "not the engine's, the book's, the manifest's or a host's"},
    {"PublicHeaderToInternals", "engine/render/Draw.h", "#include \"engine/render/detail/Batch.h\"",
     "internals in a public header"},
};

class FolderDirectionFault : public testing_support::EngineTest, public testing::WithParamInterface<FaultCase> {};

// A small tree: one header per folder, and the case's line added to one file.
TEST_P(FolderDirectionFault, IsNamedOnlyWhenTheIncludeGoesTheWrongWay) {
    const FaultCase c = GetParam();
    const fs::path root = tempDir();
    const std::map<std::string, std::string> files = {
        {"Classes/shared/Globals.h", ""}, {"Classes/framework/Row.h", ""}, {"Classes/components/Popup.h", ""},
        {"Classes/pages/Page.h", ""},     {"Classes/home/Home.h", ""},     {"Classes/shell/App.h", ""},
        {"engine/core/Node.h", ""},       {"host/runner/Trace.h", ""},     {"host/desktop/Runner.h", ""},
        {"host/jni/Module.h", ""}};
    for (const auto& [file, text] : files) {
        fs::create_directories((root / file).parent_path());
        test_files::writeAll((root / file).string(), "#pragma once\n" + text);
    }
    fs::create_directories((root / c.file).parent_path());
    test_files::writeAll((root / c.file).string(), std::string("// a case\n") + c.line + "\n");
    const std::vector<std::string> faults = wrongWayIncludes(root);
    if (std::string(c.why).empty())
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    else
        EXPECT_EQ(faults,
                  std::vector<std::string>{std::string(c.file) + " includes " + headerOf(c.line) + ": " + c.why});
}

INSTANTIATE_TEST_SUITE_P(Includes, FolderDirectionFault, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
