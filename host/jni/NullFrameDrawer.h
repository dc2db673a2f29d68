#pragma once
// Draws nothing: the module runs, answers input and calls the host, but leaves the surface
// as the host cleared it.
#include "FrameDrawer.h"

class NullFrameDrawer : public FrameDrawer {
public:
    void surfaceCreated() override {}
    void surfaceChanged(int, int) override {}
    void draw(engine::Scene*) override {}
    void surfaceLost() override {}
};
