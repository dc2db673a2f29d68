#pragma once
// Writes a whole file through a temporary beside it, so an interrupted run never leaves half a file.

#include <filesystem>
#include <string>
#include <vector>

class OutputFile {
public:
    static bool write(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
    static bool write(const std::filesystem::path& path, const std::string& text);
};
