#pragma once
#include <memory>
#include <string>

#include "engine/core/AssetStream.h"

namespace engine {

// Where the book's files come from: a folder on this machine, or the assets packed into the
// app on a phone. Each source has its own full names: the file's name under a search folder
// as this source spells it ("/home/me/art/Story1/bg.png", "assets/Story1/bg.png"). A full name
// handed out names the same file when it comes back. Every method may be called from any
// thread at once (pictures are read on loader threads).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The full name of a search folder the book gives, ending with '/'.
    virtual std::string folderName(const std::string& folder) const = 0;
    // Whether `name` is already a full name, to be used as it is, not under a search folder.
    virtual bool isFullName(const std::string& name) const = 0;
    // Whether the full name is a file that can be opened (not a folder, not missing).
    virtual bool isFile(const std::string& fullName) const = 0;
    // Null, with the reason in `error` ("no such file", "it is a folder", ...), when it cannot
    // be opened.
    virtual std::unique_ptr<AssetStream> open(const std::string& fullName, std::string& error) const = 0;
};

}  // namespace engine
