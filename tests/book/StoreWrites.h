/*
 * Lets a test check what was saved, or that nothing was. After attach() the observer appends to
 * `writes`, to() picks out one key, and clearing `writes` starts a new count.
 */
#pragma once
// Every write to the store, in order, as the store's write observer reports it.
#include <string>
#include <vector>

#include "engine/store/UserDefault.h"

class StoreWrites {
public:
    struct Write {
        std::string key;
        std::string type;
        std::string value;
    };

    void attach() {
        // The observer captures this object, so it must outlive the observer: call detach() first.
        engine::UserDefault::getInstance()->setWriteObserver(
            [this](const std::string& key, const char* type, const std::string& value) {
                writes.push_back({key, type, value});
            });
    }
    static void detach() { engine::UserDefault::getInstance()->setWriteObserver(nullptr); }

    std::vector<Write> to(const std::string& key) const {
        std::vector<Write> found;
        for (const Write& write : writes)
            if (write.key == key) found.push_back(write);
        return found;
    }

    std::vector<Write> writes;
};
