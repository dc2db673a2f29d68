#pragma once
#include <memory>

#include "engine/core/AssetSource.h"

struct AAssetManager;

// The assets packed into the app, read through the NDK's asset manager. A full name is the
// asset's path inside the app's package, "assets/Story1/bg.png"; the manager is asked for
// "Story1/bg.png". The manager may be shared across threads; each opened asset is read by
// the one thread that opened it.
class AssetManagerSource : public engine::AssetSource {
public:
    static constexpr const char* kPrefix = "assets/";

    // The manager must outlive the source (the glue keeps the Java object behind it).
    explicit AssetManagerSource(AAssetManager* manager);

    std::string folderName(const std::string& folder) const override;
    bool isFullName(const std::string& name) const override;
    bool isFile(const std::string& fullName) const override;
    std::unique_ptr<engine::AssetStream> open(const std::string& fullName, std::string& error) const override;

    // Whether the top folder lists any file: assets that cannot be read list none.
    bool listsFiles() const;

private:
    bool isFolder(const std::string& assetName) const;

    AAssetManager* const manager_;
};
