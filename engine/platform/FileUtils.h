#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds the files the book names, in the asset folders, and knows the writable folder.
class FileUtils {
public:
    static FileUtils* getInstance();
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Absolute or search-path-relative; "" when the file exists nowhere.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;
    // Always ends with '/'.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    std::string getStringFromFile(const std::string& file) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& file) const;

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
};

}  // namespace engine
