#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/AssetSource.h"

namespace engine {

// Finds the files the book names under the search folders of the asset source, hands out
// their bytes, and knows the writable folder. The source is a folder on this machine until a
// host sets another; every reader of an asset goes through here.
class FileUtils {
public:
    static FileUtils* getInstance();
    // The search folders are kept as the book named them and spelt anew for a new source.
    void setAssetSource(std::shared_ptr<const AssetSource> source);
    // Safe on any thread: a loader keeps the source it read from.
    std::shared_ptr<const AssetSource> getAssetSource() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    // As the source spells them (absolute for a folder on this machine), each ending with '/'.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Counts the changes of the assets the book sees (a new source, new search folders): what
    // was found missing or broken before may be there now. Main thread only.
    std::uint64_t assetsVersion() const { return assetsVersion_; }
    // The file's full name in the source, a full name given as it is when it exists;
    // "" when the file exists nowhere.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;
    // Always ends with '/'.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    // Opened for reading: a full name as it is, else the first search folder holding it. Null,
    // with the reason ("no such file", "it is a folder", ...), when it cannot be.
    std::unique_ptr<AssetStream> openFile(const std::string& file, std::string& error) const;
    // The whole file; false, with the reason, when it is missing or cannot all be read.
    bool readFile(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& error) const;
    // Empty when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& file) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& file) const;

private:
    FileUtils();
    std::string locate(const std::string& file, bool& found) const;

    mutable std::mutex sourceMutex_;
    std::shared_ptr<const AssetSource> source_;
    std::vector<std::string> namedSearchPaths_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
    std::uint64_t assetsVersion_ = 1;
};

}  // namespace engine
