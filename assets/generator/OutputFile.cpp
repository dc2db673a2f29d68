/*
 * Writes bytes to a ".part" file next to the target and renames it into place; the text overload
 * converts and uses the same path.
 */
#include "OutputFile.h"

#include <fstream>

bool OutputFile::write(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Returning here leaves an existing target untouched.
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

bool OutputFile::write(const std::filesystem::path& path, const std::string& text) {
    return write(path, std::vector<unsigned char>(text.begin(), text.end()));
}
