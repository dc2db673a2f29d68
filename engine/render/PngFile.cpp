/*
 * Turns an SDL surface into a PNG held wholly in memory, then puts that buffer on disk in one
 * replacing step. PngFile::save runs encode first, and only bytes that were encoded completely
 * reach writeFileInPlace. The encoder writes through an SDL stream whose callbacks work on a
 * MemoryStream. Whatever step fails, save ends by deleting the file at the target path.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// An SDL stream that appends to a byte vector, so the encoder never touches the disk.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    // May lie past the end of bytes after a seek; the next write then grows the vector, and resize
    // fills the gap with zeros.
    std::size_t position = 0;
};

// Valid only while encode runs, because data1 points at a local variable of that function.
MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

// Overwrites from the current position and grows the vector only when the write runs past its end.
// With 10 bytes stored and position 8, writing 4 bytes resizes to 12. The result counts items, not
// bytes, as SDL expects.
size_t writeToMemory(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& stream = streamOf(rw);
    const std::size_t length = size * count;
    if (stream.position + length > stream.bytes.size()) stream.bytes.resize(stream.position + length);
    std::memcpy(stream.bytes.data() + stream.position, data, length);
    stream.position += length;
    return count;
}

// RW_SEEK_SET keeps base at 0. A target before the start is refused and leaves the position as it
// was.
Sint64 seekInMemory(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& stream = streamOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(stream.position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(stream.bytes.size());
    if (base + offset < 0) return -1;
    stream.position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

Sint64 sizeOfMemory(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes.size()); }
size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees nothing: encode releases the stream itself with SDL_FreeRW, and the bytes belong to its
// local MemoryStream.
int closeNothing(SDL_RWops*) { return 0; }

bool encode(SDL_Surface* picture, bool withAlpha, std::vector<std::uint8_t>& out, std::string& error) {
    SDL_Surface* converted =
        SDL_ConvertSurfaceFormat(picture, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_RWops* rw = converted ? SDL_AllocRW() : nullptr;
    if (!rw) {
        error = SDL_GetError();
        if (converted) SDL_FreeSurface(converted);
        return false;
    }
    MemoryStream stream;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->write = writeToMemory;
    rw->seek = seekInMemory;
    rw->size = sizeOfMemory;
    rw->read = readNothing;
    rw->close = closeNothing;
    // The 0 leaves the stream open, so it is freed exactly once below.
    const bool encoded = IMG_SavePNG_RW(converted, rw, 0) == 0;
    if (!encoded) error = IMG_GetError();
    SDL_FreeRW(rw);
    SDL_FreeSurface(converted);
    // The bytes move out on failure too, so a caller must check the result before using them.
    out = std::move(stream.bytes);
    return encoded;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt the call before anything is written; the same range is then tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the buffer, so the loop carries on from what was accepted.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeFileInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::string temporary = path + ".partial-XXXXXX";
    // mkstemp replaces the six X characters inside the string, so the later rename and unlink use
    // the real name.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a picture is meant to be shared.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    // The file has been synced and closed by now, and within one folder rename replaces an older
    // picture in a single step.
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = std::strerror(written && closed ? errno : writeErrno);
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

bool PngFile::save(SDL_Surface* picture, const std::string& path, bool withAlpha, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!picture)
        error = "no picture to save";
    else if (encode(picture, withAlpha, bytes, error) && writeFileInPlace(path, bytes, error))
        return true;
    ::unlink(path.c_str());
    return false;
}

}  // namespace engine
