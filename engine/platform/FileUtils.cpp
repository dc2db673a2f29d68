/*
 * Resolves names to regular files by trying the search folders in order, the first hit winning,
 * and reads whole files into memory. Folders are stored with a trailing slash, so a path is made
 * by plain concatenation. The readers give an empty result for a name that resolves to nothing, so
 * a caller that must tell a missing file from an empty one has to ask for the full path first.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace engine {
namespace {
bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a file counts; a folder does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string withSlash(std::string path) {
    if (path.empty()) return "./";
    if (path.back() != '/') path.push_back('/');
    return path;
}
// A full path handed out is often handed back (a particle file naming its picture, a cache key):
// it must name the same file again, so a relative folder is made absolute once, here.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(withSlash(path), error);
    // Normalizing turns "/a/./b/../" into "/a/", keeping the slash that lookups rely on.
    return error ? withSlash(path) : absolute.lexically_normal().string();
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(absoluteFolder(p));
}

std::string FileUtils::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    // An absolute name bypasses the search folders and comes back unchanged.
    if (file.front() == '/') return isRegularFile(file) ? file : std::string();
    for (const auto& dir : searchPaths_) {
        std::string path = dir + file;
        if (isRegularFile(path)) return path;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& file) const { return !fullPathForFilename(file).empty(); }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

std::string FileUtils::getStringFromFile(const std::string& file) const {
    const std::string path = fullPathForFilename(file);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& file) const {
    const std::string text = getStringFromFile(file);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace engine
