#pragma once
#include <string>
#include <vector>

namespace web {

// Another tab of the same site may have saved the store since this page read it. The page
// saves by writing the keys it changed, with its own values, into the stored copy read fresh:
// the last change of each key wins, and a tab never undoes a setting it did not change.
class StoreMerge {
public:
    // Writes `keys` with the process's store values into the store file at `copyPath` (made when
    // absent; a damaged one is set aside and made anew). False with the reason.
    static bool into(const std::string& copyPath, const std::vector<std::string>& keys, std::string& reason);
};

}  // namespace web
