#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The host application's classes, by the role they play for the module.
enum class HostClass { Activity, EngineActivity, Bridge, Analytics };

const char* hostClassRole(HostClass role);  // "activity", "engine", "bridge", "analytics"

// Static calls into the host, looked up by class, method name and signature.
// Every text argument is passed as a host string; results are ignored.
class HostCalls {
public:
    virtual ~HostCalls() = default;
    // False when the host has no such method (nothing was called).
    virtual bool callStatic(HostClass role, const std::string& method, const std::string& signature,
                            const std::vector<std::string>& args) = 0;

    static HostCalls& current();
    // Null restores a host that offers no method at all.
    static void install(std::shared_ptr<HostCalls> host);
};

}  // namespace engine
