/*
 * Describes page 0's garden as a variant and starts its looping music. The variant is built while
 * the base class is being constructed, so pageZeroGarden is static and must not need the page
 * object.
 */
#include "Levelscreen.h"

#include "AppGlobals.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"

using engine::Vec2;

Levelscreen::Levelscreen() : GardenPage(0, pageZeroGarden()) {}

GardenVariant Levelscreen::pageZeroGarden() {
    const float i5 = float(I5_Width);
    GardenVariant garden;
    garden.snakePolePosition = {212, 32};
    garden.snakePosition = S(194, -40);
    garden.snakeUpperPosition = {376, 511};
    // The negative x mirrors the pigeon; its y scale is left unset and stays at 0.28.
    garden.pigeonScaleX = -0.28f;
    garden.squirrelPosition = S(22, 223) - Vec2(0, 3 * i5);
    garden.squirrelScaleX = -0.9f;
    garden.squirrelScaleY = float(double(BtnScaleY) * 0.9);
    garden.squirrelFirstAnimation = "Idle";
    garden.chatter = {"Story1_%s.mp3", true, false, "Idle"};
    garden.tallLayoutTreeScaleY = 1.5f;
    return garden;
}

void Levelscreen::Start_Vocal() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic(kMusicFile, true);
}
