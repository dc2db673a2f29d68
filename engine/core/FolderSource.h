#pragma once
#include "engine/core/AssetSource.h"

namespace engine {

// Files on this machine: a full name is an absolute path; search folders are made absolute.
class FolderSource : public AssetSource {
public:
    std::string folderName(const std::string& folder) const override;
    bool isFullName(const std::string& name) const override;
    bool isFile(const std::string& fullName) const override;
    std::unique_ptr<AssetStream> open(const std::string& fullName, std::string& error) const override;
    // A folder's name ending with '/' ("./" for none).
    static std::string withSlash(std::string folder);
};

}  // namespace engine
