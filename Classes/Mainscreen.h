#pragma once
// The home screen. For now an empty picture on the shared screen pattern, so that the
// splash has somewhere to go; the real home screen replaces this file.
#include "ScreenLayer.h"

class Mainscreen : public ScreenLayer {
public:
    static Mainscreen* create() { return createScreen<Mainscreen>(); }
    static engine::Scene* createScene() { return createSceneWith<Mainscreen>(); }

    Mainscreen() : ScreenLayer({"Mainscreen", "Other button.mp3", kTouchEndLine}) {}
    bool init() override;
};
