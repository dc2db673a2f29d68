#pragma once
#include <string>

#include "engine/core/HostCalls.h"

namespace engine {

// The JNI class paths of the host's classes, by role ("org/picturebook/app/AppActivity").
// The device glue sets them from its build settings when the module is loaded; every other
// host keeps the defaults, which are the defaults of those build settings. The module needs
// them for the signatures of host methods that return an object of a host class.
class HostClassPaths {
public:
    static const std::string& get(HostClass role);
    static void set(HostClass role, std::string path);
    // How a signature names an object of the role's class: "L" + path + ";".
    static std::string objectType(HostClass role);
};

}  // namespace engine
