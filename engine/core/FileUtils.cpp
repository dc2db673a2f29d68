/*
 * Turns the names the book uses into full names by trying the search folders in order, and reads
 * the files through the current asset source. Opening, reading and existence checks all go through
 * locate. The source is guarded by a mutex and handed out as a shared pointer, so a reader can go
 * on with the old one after a change. The search folders have no such guard.
 */
#include "engine/core/FileUtils.h"

#include "engine/core/FolderSource.h"

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : source_(std::make_shared<FolderSource>()) {}

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    {
        // The lock must end before setSearchPaths, which takes the same mutex again through
        // getAssetSource; holding it on would deadlock.
        std::lock_guard lock(sourceMutex_);
        source_ = source ? std::move(source) : std::make_shared<FolderSource>();
    }
    // Passes a copy, so the argument is not the very member that setSearchPaths assigns.
    setSearchPaths(std::vector<std::string>(namedSearchPaths_));
}

std::shared_ptr<const AssetSource> FileUtils::getAssetSource() const {
    std::lock_guard lock(sourceMutex_);
    return source_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    const auto source = getAssetSource();
    namedSearchPaths_ = paths;
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(source->folderName(p));
    ++assetsVersion_;
}

// The file's full name; `found` false when no search folder holds it, and then the name under
// the first search folder, whose opening tells why.
std::string FileUtils::locate(const std::string& file, bool& found) const {
    found = false;
    if (file.empty()) return {};
    const auto source = getAssetSource();
    if (source->isFullName(file)) {
        found = source->isFile(file);
        return file;
    }
    // The first folder that holds the file wins. With "a/" and "b/", a file only in the second
    // gives "b/x.png"; one in neither gives "a/x.png" with found false.
    for (const auto& dir : searchPaths_) {
        std::string path = dir + file;
        if (source->isFile(path)) {
            found = true;
            return path;
        }
    }
    return searchPaths_.empty() ? std::string() : searchPaths_.front() + file;
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    bool found = false;
    std::string path = locate(file, found);
    return found ? path : std::string();
}

bool FileUtils::isFileExist(const std::string& file) const { return !fullPathForFilename(file).empty(); }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = FolderSource::withSlash(path); }

std::unique_ptr<AssetStream> FileUtils::openFile(const std::string& file, std::string& error) const {
    bool found = false;
    const std::string path = locate(file, found);
    // Empty only for an empty name or when there are no search folders. Other missing files go on
    // to open, which supplies the reason.
    if (path.empty()) {
        error = "no such file";
        return nullptr;
    }
    return getAssetSource()->open(path, error);
}

bool FileUtils::readFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& error) const {
    bytes.clear();
    const std::unique_ptr<AssetStream> stream = openFile(file, error);
    return stream && stream->readAll(bytes, error);
}

std::string FileUtils::getStringFromFile(const std::string& file) const {
    const std::vector<std::uint8_t> bytes = getDataFromFile(file);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& file) const {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A read that fails midway may leave some bytes behind; they are dropped so that failure gives
    // an empty result.
    if (!readFile(file, bytes, error)) bytes.clear();
    return bytes;
}

}  // namespace engine
