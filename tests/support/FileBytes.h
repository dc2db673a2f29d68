#pragma once
// A file's bytes, whole, for tests that make or inspect fixture files.
#include <fstream>
#include <iterator>
#include <string>

namespace test_files {

// Empty when the file cannot be read.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace test_files
