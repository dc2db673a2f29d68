#pragma once
// Writes the keys of one clip at fractions of its duration; distances are in box heights / 400,
// so a hop looks alike on a snake 750 units tall and on an ant 100 units tall.

#include <string>
#include <utility>
#include <vector>

#include "CharacterRig.h"
#include "MotionClip.h"

class MotionRecipe {
public:
    MotionRecipe(MotionClip& clip, const CharacterRig& rig) : clip_(clip), rig_(rig), unit_(rig.height / 400.0) {}

    struct Key {
        double at;
        double a, b;
        bool stepped = false;
    };

    void rotate(const std::string& bone, const std::vector<Key>& keys) { add(bone, "rotate", keys); }
    void translate(const std::string& bone, const std::vector<Key>& keys) { add(bone, "translate", keys); }
    void scale(const std::string& bone, const std::vector<Key>& keys) { add(bone, "scale", keys); }
    void attachments(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys);
    void colours(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys);

    void breathe(double amount);
    void nod(double angle);
    void wag(double angle);
    void blink(double at);
    void talk(int syllables);
    void flap(int beats, double angle);
    void shake(const std::string& bone, int times, double angle);

private:
    void add(const std::string& bone, const std::string& type, const std::vector<Key>& keys);

    MotionClip& clip_;
    const CharacterRig& rig_;
    double unit_;
};
