#pragma once
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A small tmpfs of its own, so a test can make a folder read-only or a disk full even when it
// runs as root, who writes past file permissions. Needs the right to mount: active() says
// whether it got it.
class ScratchMount {
public:
    ScratchMount(const std::string& folder, std::size_t bytes) : folder_(folder) {
        mkdir(folder_.c_str(), 0755);
        const std::string options = "size=" + std::to_string(bytes);
        active_ = geteuid() == 0 && mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~ScratchMount() {
        if (active_) umount2(folder_.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool active() const { return active_; }
    bool makeReadOnly() {
        return active_ && mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder_;
    bool active_ = false;
};
