#pragma once
// The first scene: "Splash.png" for one second, then the home screen, without a fade.
// It takes no input and sends no screen name.
#include "ScreenLayer.h"

class SplashScreen : public ScreenLayer {
public:
    static constexpr float kShowSeconds = 1.0f;

    static SplashScreen* create() { return createScreen<SplashScreen>(); }
    static engine::Scene* createScene() { return createSceneWith<SplashScreen>(); }

    SplashScreen() : ScreenLayer({"SplashScreen", nullptr, nullptr}) {}
    bool init() override;
    void RunMyScene(float dt);

private:
    void addPicture();
};
