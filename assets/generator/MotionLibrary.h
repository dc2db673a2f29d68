#pragma once
// Motions by animation name (Idle, Idle_EB, Lipsing, Tap_1, Jump, Alarm, ...) for any rig.

#include <string>

#include "CharacterRig.h"
#include "MotionClip.h"

class MotionLibrary {
public:
    static MotionClip compose(const std::string& name, double duration, const CharacterRig& rig);
};
