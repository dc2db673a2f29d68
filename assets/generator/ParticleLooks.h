#pragma once
// The emitter settings of each particle look, as the particle keys in their plist order.

#include <optional>
#include <string>
#include <utility>
#include <vector>

using ParticleSettings = std::vector<std::pair<std::string, double>>;

class ParticleLooks {
public:
    static std::optional<ParticleSettings> find(const std::string& look);
    static bool isInteger(const std::string& key);
};
