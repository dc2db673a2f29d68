/*
 * Loads a whole file into memory, comparing its length with the caller's cap first, so an
 * oversized one is refused before readAll runs.
 */
#include "engine/skeleton/SkeletonLimits.h"

#include <memory>

#include "engine/core/AssetStream.h"
#include "engine/core/FileUtils.h"

namespace engine {

bool SkeletonLimits::readFile(const std::string& fullPath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                              std::string& error) {
    std::string readError;
    const std::unique_ptr<AssetStream> in = FileUtils::getInstance()->openFile(fullPath, readError);
    // A length equal to maxBytes passes; a null stream skips this test and fails below.
    if (in && in->length() > maxBytes) {
        error = "the file has " + std::to_string(in->length()) + " bytes, more than the " + std::to_string(maxBytes) +
                " read";
        return false;
    }
    // A failed open and a failed read give the caller the same message; readError goes no further.
    if (!in || !in->readAll(bytes, readError)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace engine
