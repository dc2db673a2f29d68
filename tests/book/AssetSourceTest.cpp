// The book reads every file through the engine's asset source: from a source whose names are
// no paths of this machine (as the assets packed into the app on a phone) every page is built
// in full, and a file the source cannot hand out fails as a broken file in a folder does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "Levelscreen.h"
#include "PageTest.h"
#include "Story1.h"
#include "Story2.h"
#include "Story3.h"
#include "Story4.h"
#include "Story5.h"
#include "Story6.h"
#include "Story7.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FolderSource.h"

namespace {

// The disk's files under names of its own ("pack:/abs/path"), so a reader that opened a full
// name as a path would find nothing. Records what it opens; one file may be made to fail.
class PackedSource : public engine::AssetSource {
public:
    enum class Fault { None, Missing, ReadError, CutShort };
    static constexpr const char* kPrefix = "pack:";

    std::string folderName(const std::string& folder) const override { return kPrefix + disk_.folderName(folder); }
    bool isFullName(const std::string& name) const override { return name.rfind(kPrefix, 0) == 0; }
    bool isFile(const std::string& fullName) const override {
        if (isFaulty(fullName) && fault_ == Fault::Missing) return false;
        return isFullName(fullName) && disk_.isFile(fullName.substr(prefixLength()));
    }
    std::unique_ptr<engine::AssetStream> open(const std::string& fullName, std::string& error) const override {
        if (!isFullName(fullName) || (isFaulty(fullName) && fault_ == Fault::Missing)) {
            error = "no such file";
            return nullptr;
        }
        {
            std::lock_guard lock(mutex_);
            ++opened_[fullName];
        }
        auto stream = disk_.open(fullName.substr(prefixLength()), error);
        if (!stream || !isFaulty(fullName)) return stream;
        return std::make_unique<FaultyStream>(std::move(stream), fault_);
    }

    void failFile(std::string name, Fault fault) {
        faultyName_ = std::move(name);
        fault_ = fault;
    }
    std::set<std::string> extensionsOpened() const {
        std::lock_guard lock(mutex_);
        std::set<std::string> extensions;
        for (const auto& [name, times] : opened_) extensions.insert(std::filesystem::path(name).extension().string());
        return extensions;
    }
    // How often files of this name (in any folder) were opened.
    int timesOpened(const std::string& file) const {
        std::lock_guard lock(mutex_);
        int times = 0;
        for (const auto& [name, count] : opened_)
            if (std::filesystem::path(name).filename() == file) times += count;
        return times;
    }

private:
    // Hands out the first 10 bytes, then fails (or ends, when cut short).
    class FaultyStream : public engine::AssetStream {
    public:
        FaultyStream(std::unique_ptr<engine::AssetStream> inner, Fault fault)
            : inner_(std::move(inner)), fault_(fault) {}
        std::size_t length() const override { return inner_->length(); }
        std::ptrdiff_t read(void* into, std::size_t count, std::string& error) override {
            if (given_ >= 10) {
                if (fault_ == Fault::CutShort) return 0;
                error = "Input/output error";
                return -1;
            }
            const std::ptrdiff_t got = inner_->read(into, std::min<std::size_t>(count, 10 - given_), error);
            if (got > 0) given_ += static_cast<std::size_t>(got);
            return got;
        }

    private:
        std::unique_ptr<engine::AssetStream> inner_;
        Fault fault_;
        std::size_t given_ = 0;
    };

    static std::size_t prefixLength() { return std::char_traits<char>::length(kPrefix); }
    bool isFaulty(const std::string& fullName) const {
        return !faultyName_.empty() && fullName.size() >= faultyName_.size() &&
               fullName.compare(fullName.size() - faultyName_.size(), faultyName_.size(), faultyName_) == 0 &&
               fullName[fullName.size() - faultyName_.size() - 1] == '/';
    }

    engine::FolderSource disk_;
    std::string faultyName_;
    Fault fault_ = Fault::None;
    mutable std::mutex mutex_;
    mutable std::map<std::string, int> opened_;
};

class AssetSourceTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        const std::vector<std::string> folders = {files->getSearchPaths()};
        files->setAssetSource(packed);
        files->setSearchPaths(folders);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetSource(nullptr);
        PageTest::TearDown();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> lines;
        for (const auto& line : logs->lines())
            if (line.level >= engine::LogLevel::Warning) lines.push_back(line.tag + ": " + line.text);
        return lines;
    }

    std::shared_ptr<PackedSource> packed = std::make_shared<PackedSource>();
};

const std::function<engine::Scene*()> kPages[] = {
    [] { return Levelscreen::createScene(); }, [] { return Story1::createScene(); },
    [] { return Story2::createScene(); },      [] { return Story3::createScene(); },
    [] { return Story4::createScene(); },      [] { return Story5::createScene(); },
    [] { return Story6::createScene(); },      [] { return Story7::createScene(); },
};

TEST_F(AssetSourceTest, EveryPageIsBuiltInFullFromASourceThatIsNoFolder) {
    for (const auto& page : kPages) {
        enter(page);
        stepSeconds(3);  // the narration starts at 1 s
    }
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    const std::set<std::string> kinds = packed->extensionsOpened();
    for (const char* kind : {".png", ".json", ".atlas", ".plist", ".mp3"}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

struct FaultCase {
    const char* name;
    const char* file;
    PackedSource::Fault fault;
    const char* line;  // what the log says, as for a folder holding such a file
};

const FaultCase kFaultCases[] = {
    {"MissingPicture", "img_bigTree.png", PackedSource::Fault::Missing, "cannot find picture"},
    {"UnreadablePicture", "img_bigTree.png", PackedSource::Fault::ReadError, "is not a PNG picture"},
    {"MissingSkeleton", "Sun.json", PackedSource::Fault::Missing, "skeleton file not found"},
    {"UnreadableSkeleton", "Sun.json", PackedSource::Fault::ReadError, "cannot read the file"},
    {"ShortSkeleton", "Sun.json", PackedSource::Fault::CutShort, "JSON error"},
    {"UnreadableAtlas", "Sun.atlas", PackedSource::Fault::ReadError, "cannot read the atlas"},
    {"UnreadableParticles", "SkyParticle.plist", PackedSource::Fault::ReadError,
     "cannot read the file: Input/output error"},
};

class AssetFaultTest : public AssetSourceTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AssetFaultTest, GivesTheFoldersLogLineAndThePageCarriesOn) {
    const FaultCase& c = GetParam();
    packed->failFile(c.file, c.fault);
    enter([] { return Story1::createScene(); });
    stepSeconds(2);
    ASSERT_NE(runningPage(), nullptr);
    const std::vector<std::string> lines = warnings();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines.front().find(c.line), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find(std::filesystem::path(c.file).filename().string()), std::string::npos)
        << lines.front();
}

// Twice through every page, each page asking for its characters and pictures anew: the broken
// file is opened at most once in the process and reported once.
TEST_P(AssetFaultTest, IsReadAndReportedOnceOverATourOfEveryPageTwice) {
    const FaultCase& c = GetParam();
    packed->failFile(c.file, c.fault);
    for (int round = 0; round < 2; ++round) {
        for (const auto& page : kPages) {
            enter(page);
            stepSeconds(1.5);
        }
    }
    const std::vector<std::string> lines = warnings();
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_LE(packed->timesOpened(c.file), 1) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Faults, AssetFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
