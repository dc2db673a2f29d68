/*
 * Serves the app's packed assets as files with full names, and strips the "assets/" prefix before
 * asking the manager. Folder names in their various spellings are first brought to the one form
 * the manager knows. open() hands out a stream that owns its asset, while isFile() and isFolder()
 * close what they opened before they return.
 */
#include "AssetManagerSource.h"

#include <android/asset_manager.h>
#include <cstring>

namespace {

// The offset that turns a full name into the manager's: "assets/Story1/bg.png" from its eighth
// character on is "Story1/bg.png".
constexpr std::size_t kPrefixLength = std::char_traits<char>::length(AssetManagerSource::kPrefix);

// Owns the asset from construction and closes it once, which is why it cannot be copied. The asset
// must not be null.
class PackedAssetStream : public engine::AssetStream {
public:
    explicit PackedAssetStream(AAsset* asset) : asset_(asset) {}
    ~PackedAssetStream() override { AAsset_close(asset_); }
    PackedAssetStream(const PackedAssetStream&) = delete;
    PackedAssetStream& operator=(const PackedAssetStream&) = delete;

    std::size_t length() const override {
        const off64_t length = AAsset_getLength64(asset_);
        return length > 0 ? static_cast<std::size_t>(length) : 0;
    }

    std::ptrdiff_t read(void* into, std::size_t count, std::string& error) override {
        // Zero means the end of the asset and is passed on as it is; just a negative result is an
        // error.
        const int got = AAsset_read(asset_, into, count);
        if (got < 0) error = "the app's package cannot be read there";
        return got < 0 ? -1 : got;
    }

    // An asset stored whole in the package is mapped: one copy out of the map.
    bool readAll(std::vector<std::uint8_t>& bytes, std::string& error) override {
        bytes.clear();
        // An empty asset is a success with no bytes. Deciding that here lets a null buffer below
        // count as a failure.
        if (AAsset_getLength64(asset_) == 0) return true;
        // The buffer holds the whole asset wherever reading stands. Once part has been read, the
        // base class takes over.
        if (AAsset_getRemainingLength64(asset_) != AAsset_getLength64(asset_))
            return engine::AssetStream::readAll(bytes, error);
        const auto* buffer = static_cast<const std::uint8_t*>(AAsset_getBuffer(asset_));
        if (!buffer) {
            error = "the app's package cannot be read there";
            return false;
        }
        bytes.assign(buffer, buffer + length());
        return true;
    }

private:
    AAsset* const asset_;
};

// The manager's names have no leading "./" or "/" and no trailing "/".
std::string assetFolder(std::string folder) {
    while (folder.rfind("./", 0) == 0) folder.erase(0, 2);
    while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
    // The prefix is compared after the leading "./" and "/" are gone, so "./assets/Story1/"
    // becomes "Story1".
    if (folder.rfind(AssetManagerSource::kPrefix, 0) == 0) folder.erase(0, kPrefixLength);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder == "." ? std::string() : folder;
}

}  // namespace

AssetManagerSource::AssetManagerSource(AAssetManager* manager) : manager_(manager) {}

// Every spelling of a folder gives one result that ends in a slash: "Story1" and "/Story1/" both
// become "assets/Story1/", and the top folder is the bare prefix.
std::string AssetManagerSource::folderName(const std::string& folder) const {
    const std::string name = assetFolder(folder);
    return name.empty() ? kPrefix : kPrefix + name + "/";
}

bool AssetManagerSource::isFullName(const std::string& name) const { return name.rfind(kPrefix, 0) == 0; }

bool AssetManagerSource::isFile(const std::string& fullName) const {
    if (!isFullName(fullName)) return false;
    AAsset* asset = AAssetManager_open(manager_, fullName.c_str() + kPrefixLength, AASSET_MODE_UNKNOWN);
    if (asset) AAsset_close(asset);
    return asset != nullptr;
}

std::unique_ptr<engine::AssetStream> AssetManagerSource::open(const std::string& fullName, std::string& error) const {
    AAsset* asset = isFullName(fullName)
                        ? AAssetManager_open(manager_, fullName.c_str() + kPrefixLength, AASSET_MODE_BUFFER)
                        : nullptr;
    if (!asset) {
        // The folder check runs only after a failed open, to choose the message; it costs a
        // successful open nothing.
        error = isFullName(fullName) && isFolder(fullName.substr(kPrefixLength)) ? "it is a folder" : "no such file";
        return nullptr;
    }
    return std::make_unique<PackedAssetStream>(asset);
}

// The manager lists a folder's files (not its folders): a folder holding files is found.
bool AssetManagerSource::isFolder(const std::string& assetName) const {
    AAssetDir* folder = AAssetManager_openDir(manager_, assetFolder(assetName).c_str());
    if (!folder) return false;
    // The answer is taken before the close, since the returned name belongs to the open folder.
    const bool holds = AAssetDir_getNextFileName(folder) != nullptr;
    AAssetDir_close(folder);
    return holds;
}

bool AssetManagerSource::listsFiles() const { return isFolder(""); }
