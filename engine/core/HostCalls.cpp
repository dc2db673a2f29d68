/*
 * Keeps the one installed host through which static calls go. A stand-by host that refuses each
 * call fills the place until install, so current has an object to return.
 */
#include "engine/core/HostCalls.h"

namespace engine {
namespace {
class AbsentHost : public HostCalls {
public:
    bool callStatic(HostClass, const std::string&, const std::string&, const std::vector<std::string>&) override {
        return false;
    }
};
std::shared_ptr<HostCalls>& installed() {
    static std::shared_ptr<HostCalls> host = std::make_shared<AbsentHost>();
    return host;
}
}  // namespace

const char* hostClassRole(HostClass role) {
    switch (role) {
        case HostClass::Activity: return "activity";
        case HostClass::EngineActivity: return "engine";
        case HostClass::Bridge: return "bridge";
        case HostClass::Analytics: return "analytics";
    }
    return "";
}

// The reference lasts only while that host stays installed or is owned elsewhere, so fetch it anew
// for each use.
HostCalls& HostCalls::current() { return *installed(); }

void HostCalls::install(std::shared_ptr<HostCalls> host) {
    installed() = host ? std::move(host) : std::make_shared<AbsentHost>();
}

}  // namespace engine
