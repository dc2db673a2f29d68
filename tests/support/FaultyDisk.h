#pragma once
// A disk for SQLite that a test controls, without root: an SQLite VFS over the system's own that
// every connection opened while it lives uses (it is the default VFS until destroyed).
// - Room: the bytes files may still grow by, like the free space of a nearly full disk. A write,
//   truncation or size hint that would grow past it fails as a full disk does (SQLITE_FULL);
//   shrinking or deleting a file gives room back. The shared-memory index is not counted (it is
//   mapped memory, not written through the VFS).
// - A kill: the process ends (_exit(kKilledStatus)) just before its n-th write, truncation or
//   sync or deletion, as if the app was killed there. Use it in a forked child.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <unistd.h>

class FaultyDisk {
public:
    static constexpr int kKilledStatus = 77;
    static constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max() / 2;

    explicit FaultyDisk(std::int64_t room = kUnlimited, int killAtWrite = 0) : room_(room), killAt_(killAtWrite) {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "faulty-disk";
        vfs_.pAppData = this;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &FaultyDisk::open;
        vfs_.xDelete = &FaultyDisk::remove;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    std::int64_t room() const { return room_; }
    void setRoom(std::int64_t room) { room_ = room; }
    // Writes, truncations, syncs and deletions so far.
    int writes() const { return writes_; }
    // Ends the process just before the n-th of them from now (n >= 1).
    void killAfter(int n) { killAt_ = writes_ + n; }

private:
    // Our part of SQLite's file object; the system VFS's own follows it.
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_int64 size;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultyDisk& of(sqlite3_vfs* vfs) { return *static_cast<FaultyDisk*>(vfs->pAppData); }
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static const sqlite3_io_methods* realMethods(File& f) { return f.real()->pMethods; }

    void countWrite() {
        if (++writes_ == killAt_) _exit(kKilledStatus);
    }
    // Whether `file` may grow to `end` bytes; takes the room when it may.
    bool grow(File& file, sqlite3_int64 end) {
        const sqlite3_int64 more = end - file.size;
        if (more <= 0) return true;
        if (more > room_) return false;
        room_ -= more;
        file.size = end;
        return true;
    }
    void shrink(File& file, sqlite3_int64 end) {
        if (end >= file.size) return;
        room_ += file.size - end;
        file.size = end;
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        FaultyDisk& disk = of(vfs);
        File& f = of(file);
        f.disk = &disk;
        f.size = 0;
        const int code = disk.real_->xOpen(disk.real_, name, f.real(), flags, outFlags);
        if (code != SQLITE_OK) {
            f.base.pMethods = nullptr;
            return code;
        }
        realMethods(f)->xFileSize(f.real(), &f.size);
        f.base.pMethods = &kMethods;
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        FaultyDisk& disk = of(vfs);
        disk.countWrite();
        std::error_code error;
        const auto bytes = std::filesystem::file_size(name, error);
        const int code = disk.real_->xDelete(disk.real_, name, syncDir);
        if (code == SQLITE_OK && !error) disk.room_ += static_cast<std::int64_t>(bytes);
        return code;
    }

    static int close(sqlite3_file* file) { return realMethods(of(file))->xClose(of(file).real()); }
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        return realMethods(of(file))->xRead(of(file).real(), buffer, amount, offset);
    }
    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        File& f = of(file);
        f.disk->countWrite();
        const sqlite3_int64 before = f.size;
        if (!f.disk->grow(f, offset + amount)) return SQLITE_FULL;
        const int code = realMethods(f)->xWrite(f.real(), buffer, amount, offset);
        if (code != SQLITE_OK) f.disk->shrink(f, before);
        return code;
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        File& f = of(file);
        f.disk->countWrite();
        if (!f.disk->grow(f, size)) return SQLITE_FULL;
        const int code = realMethods(f)->xTruncate(f.real(), size);
        if (code == SQLITE_OK) f.disk->shrink(f, size);
        return code;
    }
    static int sync(sqlite3_file* file, int flags) {
        File& f = of(file);
        f.disk->countWrite();
        return realMethods(f)->xSync(f.real(), flags);
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return realMethods(of(file))->xFileSize(of(file).real(), size);
    }
    static int lock(sqlite3_file* file, int level) { return realMethods(of(file))->xLock(of(file).real(), level); }
    static int unlock(sqlite3_file* file, int level) { return realMethods(of(file))->xUnlock(of(file).real(), level); }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return realMethods(of(file))->xCheckReservedLock(of(file).real(), out);
    }
    // A size hint makes the system VFS grow the file itself: it must find the room first.
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        File& f = of(file);
        if (op == SQLITE_FCNTL_SIZE_HINT && !f.disk->grow(f, *static_cast<sqlite3_int64*>(arg))) return SQLITE_FULL;
        const int code = realMethods(f)->xFileControl(f.real(), op, arg);
        sqlite3_int64 now = f.size;
        if (realMethods(f)->xFileSize(f.real(), &now) == SQLITE_OK) {
            if (now < f.size)
                f.disk->shrink(f, now);
            else
                f.disk->room_ -= now - f.size, f.size = now;
        }
        return code;
    }
    static int sectorSize(sqlite3_file* file) { return realMethods(of(file))->xSectorSize(of(file).real()); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return realMethods(of(file))->xDeviceCharacteristics(of(file).real());
    }
    static int shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
        return realMethods(of(file))->xShmMap(of(file).real(), page, pageSize, extend, out);
    }
    static int shmLock(sqlite3_file* file, int offset, int n, int flags) {
        return realMethods(of(file))->xShmLock(of(file).real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* file) { realMethods(of(file))->xShmBarrier(of(file).real()); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) {
        return realMethods(of(file))->xShmUnmap(of(file).real(), deleteFlag);
    }
    // No memory-mapped reads: every byte goes through read() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {3,
                                                    &close,
                                                    &read,
                                                    &write,
                                                    &truncate,
                                                    &sync,
                                                    &fileSize,
                                                    &lock,
                                                    &unlock,
                                                    &checkReservedLock,
                                                    &fileControl,
                                                    &sectorSize,
                                                    &deviceCharacteristics,
                                                    &shmMap,
                                                    &shmLock,
                                                    &shmBarrier,
                                                    &shmUnmap,
                                                    &fetch,
                                                    &unfetch};

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::int64_t room_;
    int killAt_;
    int writes_ = 0;
};
