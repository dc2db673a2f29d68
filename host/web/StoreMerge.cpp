#include "host/web/StoreMerge.h"

#include "engine/store/StoreDatabase.h"
#include "engine/store/UserDefault.h"

namespace web {

bool StoreMerge::into(const std::string& copyPath, const std::vector<std::string>& keys, std::string& reason) {
    std::vector<engine::StoreDatabase::Row> stored;
    const std::unique_ptr<engine::StoreDatabase> copy = engine::StoreDatabase::open(copyPath, stored);
    if (!copy || copy->readOnly()) {
        reason = "cannot open the stored copy " + copyPath;
        return false;
    }
    std::vector<engine::StoreDatabase::Entry> changed;
    changed.reserve(keys.size());
    for (const std::string& key : keys)
        if (const engine::StoredValue* value = engine::UserDefault::getInstance()->storedValue(key))
            changed.emplace_back(key, *value);
    std::vector<const engine::StoreDatabase::Entry*> entries;
    for (const engine::StoreDatabase::Entry& entry : changed) entries.push_back(&entry);
    if (copy->write(entries) != engine::StoreDatabase::WriteResult::Written) {
        reason = copy->lastProblem();
        return false;
    }
    return true;
}

}  // namespace web
