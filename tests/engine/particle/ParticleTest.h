#pragma once
// A running scene to put emitters in, and descriptions built from a plain
// emitter (no motion, no variance) plus the keys a test cares about.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/base/Value.h"
#include "engine/core/Scene.h"
#include "engine/particle/ParticleSystem.h"
#include "support/EngineTest.h"

#define PARTICLE_DATA PB_SOURCE_DIR "/tests/engine/particle/data/"

class ParticleTest : public testing_support::EngineTest {
protected:
    using Keys = std::initializer_list<std::pair<const std::string, engine::Value>>;

    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    // 20 particles living 1 s each (20 per second), endless, white, size 10, at the origin.
    static engine::ValueMap description(Keys keys = {}) {
        engine::ValueMap map{
            {"maxParticles", 20},
            {"particleLifespan", 1.0},
            {"duration", -1.0},
            {"startParticleSize", 10.0},
            {"finishParticleSize", -1.0},
            {"startColorRed", 1.0},
            {"startColorGreen", 1.0},
            {"startColorBlue", 1.0},
            {"startColorAlpha", 1.0},
            {"finishColorRed", 1.0},
            {"finishColorGreen", 1.0},
            {"finishColorBlue", 1.0},
            {"finishColorAlpha", 1.0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 771},
            {"textureFileName", PARTICLE_DATA "spark.png"},
        };
        for (const auto& [key, value] : keys) map[key] = value;
        return map;
    }

    // Created and added to the running scene: it first updates in the next frame.
    engine::ParticleSystem* start(const engine::ValueMap& map) {
        engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(map, "");
        scene->addChild(system);
        return system;
    }

    std::size_t warnings() const {
        std::size_t n = 0;
        for (const auto& line : logs->lines()) n += line.level == engine::LogLevel::Warning;
        return n;
    }

    engine::Scene* scene = nullptr;
};
