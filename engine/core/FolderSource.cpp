/*
 * Reads assets from the local file system through POSIX calls. Folder names are made absolute and
 * end with a slash, so a file name can simply be appended. An opened file becomes a stream that
 * owns its descriptor and closes it when destroyed.
 */
#include "engine/core/FolderSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string reasonOf(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

class FileStream : public AssetStream {
public:
    FileStream(int fd, std::size_t length) : fd_(fd), length_(length) {}
    ~FileStream() override { ::close(fd_); }
    // A copy would close the same descriptor twice.
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t length() const override { return length_; }
    std::ptrdiff_t read(void* into, std::size_t count, std::string& error) override {
        // Repeats a read that a signal interrupted before it got data. The result may be less than
        // count, and 0 means the end of the file.
        for (;;) {
            const ssize_t got = ::read(fd_, into, count);
            if (got >= 0) return got;
            if (errno == EINTR) continue;
            error = reasonOf(errno);
            return -1;
        }
    }

private:
    const int fd_;
    const std::size_t length_;
};

}  // namespace

std::string FolderSource::withSlash(std::string folder) {
    if (folder.empty()) return "./";
    if (folder.back() != '/') folder.push_back('/');
    return folder;
}

// A full path handed out is often handed back (a particle file naming its picture, a cache key):
// it must name the same file again, so a relative folder is made absolute once, here.
std::string FolderSource::folderName(const std::string& folder) const {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(withSlash(folder), error);
    // Normalising works on the text alone and keeps the last slash: "/data/app/../res/" becomes
    // "/data/res/". If no absolute path can be made, the folder stays relative.
    return error ? withSlash(folder) : absolute.lexically_normal().string();
}

bool FolderSource::isFullName(const std::string& name) const { return !name.empty() && name.front() == '/'; }

bool FolderSource::isFile(const std::string& fullName) const {
    struct stat st {};
    return ::stat(fullName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<AssetStream> FolderSource::open(const std::string& fullName, std::string& error) const {
    const int fd = ::open(fullName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = reasonOf(errno);
        return nullptr;
    }
    struct stat st {};
    // A folder can be opened read-only without an error, so the type is checked on the open
    // descriptor. As st starts zeroed, a failed fstat reports "not a regular file".
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileStream>(fd, static_cast<std::size_t>(st.st_size));
}

}  // namespace engine
