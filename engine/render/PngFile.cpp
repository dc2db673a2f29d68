/*
 * Saves a picture by encoding it in memory, writing the bytes to a temporary file beside the
 * target and renaming that over it. Once encoding succeeds, save leaves the rest to write,
 * including the removal of the target on failure. The reason for a failure travels back as text.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/PngEncoder.h"

namespace engine {
namespace {

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    // One call may take fewer bytes than offered: 1000 bytes may go as 600, then 400. An
    // interrupted call is repeated from the same place.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeFileInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // mkstemp replaces the six X's inside this string, which then names the file to rename or
    // remove.
    std::string temporary = path + ".partial-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a picture is meant to be shared.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Read before close, which can overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = std::strerror(written && closed ? errno : writeErrno);
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

bool PngFile::save(const PixelImage* picture, const std::string& path, bool withAlpha, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (PngEncoder::encode(picture, withAlpha, bytes, error)) return write(bytes, path, error);
    ::unlink(path.c_str());
    return false;
}

bool PngFile::write(const std::vector<std::uint8_t>& png, const std::string& path, std::string& error) {
    if (writeFileInPlace(path, png, error)) return true;
    ::unlink(path.c_str());
    return false;
}

}  // namespace engine
