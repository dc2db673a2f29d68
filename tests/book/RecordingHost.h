#pragma once
// A host that records every static call the book makes; methods named in `missing` are
// absent, as on a host that does not offer them.
#include <set>
#include <string>
#include <vector>

#include "engine/core/HostCalls.h"

class RecordingHost : public engine::HostCalls {
public:
    struct Call {
        engine::HostClass role;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };

    bool callStatic(engine::HostClass role, const std::string& method, const std::string& signature,
                    const std::vector<std::string>& args) override {
        if (missing.count(method)) return false;
        calls.push_back({role, method, signature, args});
        return true;
    }

    std::vector<Call> callsOf(const std::string& method) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.method == method) found.push_back(call);
        return found;
    }

    std::vector<Call> calls;
    std::set<std::string> missing;
};
