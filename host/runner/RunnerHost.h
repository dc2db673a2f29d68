#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/HostCalls.h"
#include "host/runner/Trace.h"

namespace runner {

// The desktop stands in for the device's host: it offers exactly the static
// methods the device host offers, with their JNI signatures. A call it knows
// is traced as a `host` event and succeeds; any other lookup fails, as it
// would on the device. What is printed on the console:
struct HostConsole {
    bool calls = false;   // every call (--verbose)
    bool shares = false;  // where a shared picture went (a window, or --verbose)
};

class RunnerHost : public engine::HostCalls {
public:
    struct Method {
        engine::HostClass role;
        std::string name;
        std::string signature;
    };

    RunnerHost(Trace& trace, std::ostream& console, HostConsole printed = {})
        : trace_(trace), console_(console), printed_(printed) {}
    bool callStatic(engine::HostClass role, const std::string& method, const std::string& signature,
                    const std::vector<std::string>& args) override;

    // Read when called: the class paths are build settings the host may change.
    static std::vector<Method> methods();

private:
    void print(engine::HostClass role, const std::string& method, const std::vector<std::string>& args);
    Trace& trace_;
    std::ostream& console_;
    HostConsole printed_;
};

}  // namespace runner
