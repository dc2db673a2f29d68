/*
 * Keeps one class path per host role in a table built on first use, which set can overwrite.
 */
#include "engine/core/HostClassPaths.h"

#include <array>

namespace engine {
namespace {
constexpr std::size_t kRoleCount = 4;

// The entries must stand in the order of the HostClass values, since a role's number is its index.
std::array<std::string, kRoleCount>& paths() {
    static std::array<std::string, kRoleCount> table{
        "org/picturebook/app/AppActivity",     // HostClass::Activity
        "org/picturebook/lib/EngineActivity",  // HostClass::EngineActivity
        "org/picturebook/app/NativeBridge",    // HostClass::Bridge
        "org/picturebook/app/Analytics",       // HostClass::Analytics
    };
    return table;
}

// The remainder keeps the index inside the table for whatever number is cast to a role.
std::size_t slotOf(HostClass role) { return static_cast<std::size_t>(role) % kRoleCount; }
}  // namespace

const std::string& HostClassPaths::get(HostClass role) { return paths()[slotOf(role)]; }

void HostClassPaths::set(HostClass role, std::string path) { paths()[slotOf(role)] = std::move(path); }

// With the default path, Activity gives "Lorg/picturebook/app/AppActivity;".
std::string HostClassPaths::objectType(HostClass role) { return "L" + get(role) + ";"; }

}  // namespace engine
