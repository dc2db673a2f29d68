// AAssetManager_fromJava takes any Java object whose class has "String archivePath()"; other
// objects give null, with the exception cleared.
#include "ArchiveAssetManager.h"

#include <algorithm>
#include <android/asset_manager_jni.h>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <zip.h>

// Serves the asset calls from a zip archive. A manager is made once per archive path and lives as
// long as the process, so assets can point back to theirs without owning it. Opening an asset or a
// folder looks entries up under "assets/"; an asset then reads from its open zip entry, while a
// folder listing is copied out whole and walked without the archive. Once the archive is open, the
// zip calls on it run under the manager's mutex, including reads and closes of its assets.
struct AAssetManager {
    zip_t* archive = nullptr;  // null: the archive could not be opened
    std::mutex mutex;          // a zip_t serves one thread at a time
};

// One open entry. It owns the zip file handle and the buffer, and AAsset_close ends both; the
// manager is only borrowed.
struct AAsset {
    AAsset(AAssetManager* manager, zip_file_t* file, zip_uint64_t length)
        : manager(manager), file(file), length(length) {}
    AAssetManager* manager;
    zip_file_t* file;
    zip_uint64_t length;
    // Bytes handed out so far by AAsset_read, from which the remaining length is worked out.
    zip_uint64_t position = 0;
    // Stays empty until AAsset_getBuffer has read the entry to its end without an error.
    std::vector<unsigned char> buffer;
    // Once set it stays set, and later reads return -1 without touching the zip entry.
    bool failed = false;
};

// The names don't change after construction, so the pointers handed out stay valid until the
// listing is closed, even across a rewind.
struct AAssetDir {
    explicit AAssetDir(std::vector<std::string> files) : names(std::move(files)) {}
    std::vector<std::string> names;
    std::size_t next = 0;
};

namespace {

constexpr const char* kAssets = "assets/";

std::string entryName(const char* name) { return std::string(kAssets) + name; }

// A folder's files directly inside it, in the archive's order.
std::vector<std::string> filesIn(zip_t* archive, const std::string& folder) {
    std::vector<std::string> names;
    // The closing slash keeps folder "book" from matching "assets/books/a.png". For "book",
    // "assets/book/a.png" gives "a.png", while "assets/book/x/b.png" leaves "x/b.png" and is
    // passed over.
    const std::string prefix = folder.empty() ? std::string(kAssets) : kAssets + folder + "/";
    const zip_int64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!name || std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        const std::string rest = name + prefix.size();
        // An empty rest is the folder's own entry.
        if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;
}

}  // namespace

extern "C" {

AAssetManager* ArchiveAssetManager_open(const char* archivePath) {
    static std::mutex managersMutex;
    static std::map<std::string, std::unique_ptr<AAssetManager>> managers;
    std::lock_guard lock(managersMutex);
    // A new path inserts a null pointer, which the next lines fill. The manager is held by
    // pointer, so its address stays the same as the map grows.
    auto& manager = managers[archivePath];
    if (!manager) {
        manager = std::make_unique<AAssetManager>();
        int error = 0;
        // A failed open leaves a null archive in the kept manager, so the same path is not tried
        // again.
        manager->archive = zip_open(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    }
    return manager.get();
}

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    jclass type = env->GetObjectClass(assetManager);
    jmethodID archivePath = env->GetMethodID(type, "archivePath", "()Ljava/lang/String;");
    env->DeleteLocalRef(type);
    if (!archivePath || env->ExceptionCheck()) {
        // A missing method leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return nullptr;
    }
    auto path = static_cast<jstring>(env->CallObjectMethod(assetManager, archivePath));
    if (!path || env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    const char* chars = env->GetStringUTFChars(path, nullptr);
    AAssetManager* manager = chars ? ArchiveAssetManager_open(chars) : nullptr;
    if (chars) env->ReleaseStringUTFChars(path, chars);
    env->DeleteLocalRef(path);
    return manager;
}

AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int) {
    std::lock_guard lock(mgr->mutex);
    if (!mgr->archive) return nullptr;
    const std::string name = entryName(filename);
    zip_stat_t stat;
    // A name ending in a slash is a folder entry, not a file. The size must be known because the
    // asset's length comes from it.
    if (name.back() == '/' || zip_stat(mgr->archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return nullptr;
    zip_file_t* file = zip_fopen_index(mgr->archive, stat.index, 0);
    if (!file) return nullptr;
    return new AAsset(mgr, file, stat.size);
}

AAssetDir* AAssetManager_openDir(AAssetManager* mgr, const char* dirName) {
    std::lock_guard lock(mgr->mutex);
    return new AAssetDir(filesIn(mgr->archive, dirName));
}

const char* AAssetDir_getNextFileName(AAssetDir* assetDir) {
    if (assetDir->next >= assetDir->names.size()) return nullptr;
    return assetDir->names[assetDir->next++].c_str();
}

void AAssetDir_rewind(AAssetDir* assetDir) { assetDir->next = 0; }

void AAssetDir_close(AAssetDir* assetDir) { delete assetDir; }

int AAsset_read(AAsset* asset, void* buf, size_t count) {
    std::lock_guard lock(asset->manager->mutex);
    if (asset->failed) return -1;
    // A read is capped at 1073741824 bytes so that the result fits the int returned; callers
    // asking for more get a short read.
    const zip_int64_t got = zip_fread(asset->file, buf, std::min<zip_uint64_t>(count, 1u << 30));
    if (got < 0) {
        asset->failed = true;  // a damaged entry: its data or its checksum
        return -1;
    }
    asset->position += static_cast<zip_uint64_t>(got);
    return static_cast<int>(got);
}

// Reads on from the current position, so it has to come before any AAsset_read: with 10 of 100
// bytes already taken, the loop gets 90, then 0, and returns null. Later calls return the same
// buffer.
const void* AAsset_getBuffer(AAsset* asset) {
    if (!asset->buffer.empty() || asset->length == 0) return asset->buffer.data();
    std::vector<unsigned char> whole(asset->length);
    std::size_t filled = 0;
    while (filled < whole.size()) {
        const int got = AAsset_read(asset, whole.data() + filled, whole.size() - filled);
        if (got <= 0) return nullptr;
        filled += static_cast<std::size_t>(got);
    }
    unsigned char beyond;
    // Reading one byte past the stated length must give 0; a 1 would mean the entry is longer than
    // it says.
    if (AAsset_read(asset, &beyond, 1) != 0) return nullptr;  // the checksum is checked at the end
    asset->buffer = std::move(whole);
    return asset->buffer.data();
}

off64_t AAsset_getLength64(AAsset* asset) { return static_cast<off64_t>(asset->length); }

// After 30 of 100 bytes this gives 70, and after a successful AAsset_getBuffer it gives 0.
off64_t AAsset_getRemainingLength64(AAsset* asset) { return static_cast<off64_t>(asset->length - asset->position); }

void AAsset_close(AAsset* asset) {
    {
        // Closing an entry touches the shared archive, so it takes the lock that reads take.
        std::lock_guard lock(asset->manager->mutex);
        zip_fclose(asset->file);
    }
    delete asset;
}

}  // extern "C"
