#pragma once
// What the fuzz targets share: a scratch folder for readers that take a file, quiet logs, and
// a check that fails loudly (the fuzzer and the replay both stop on abort).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fuzz {

// Log lines are part of what is exercised but would flood the fuzzer's output.
class NullLogSink : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view, std::string_view) override {}
};

inline void quietLogs() {
    static const bool done = [] {
        engine::Log::clearSinks();
        engine::Log::addSink(std::make_shared<NullLogSink>());
        return true;
    }();
    (void)done;
}

// One folder per process, in memory where the machine has /dev/shm; removed at exit. Never
// destroyed, so the removal at exit can still name it.
inline const std::string& scratchFolder() {
    static const std::string* folder = [] {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pb-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchFolder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

inline std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
