#pragma once
// A headless engine for tests: a fresh director with a 768 × 1024 design
// space, frames stepped at 1/60 s, touches given as design-space points and
// turned into window pixels, so the view conversion runs as on a device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace engine {
class Scene;
}

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override;
    void TearDown() override;

    // Window size in pixels; the design space stays 768 × 1024.
    void setWindowSize(float width, float height);
    void runScene(engine::Scene* scene);
    void step(int frames = 1);
    // round(seconds × 60) frames.
    void stepSeconds(double seconds);
    void touchDown(engine::Vec2 point, int id = 0);
    void touchMove(engine::Vec2 point, int id = 0);
    void touchUp(engine::Vec2 point, int id = 0);
    // Down, one frame, up, one frame.
    void tap(engine::Vec2 point);
    void keyBack();
    double now() const;
    // A fresh empty folder, removed after the test.
    const std::string& tempDir();

    std::shared_ptr<engine::MemoryLogSink> logs;

private:
    engine::Vec2 toView(engine::Vec2 point) const;
    std::string tempDir_;
};

}  // namespace testing_support
