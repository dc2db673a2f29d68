/*
 * Builds an animation clip from its name by running a small recipe that writes bone, attachment
 * and colour keys. compose() prepares an empty clip and hands it to runRecipe(), which picks the
 * recipe from a fixed table, from the tap variants or, failing both, from idle(). Recipes give
 * times as fractions from 0 to 1 and don't know the clip's real length or the rig's size;
 * MotionRecipe converts both as it writes. Keys land directly in the clip, so nothing has to be
 * copied back afterwards.
 */
#include "MotionLibrary.h"

#include <functional>
#include <map>

#include "MotionRecipe.h"

namespace {

using Recipe = MotionRecipe;
using Steps = std::function<void(Recipe&)>;

// Also the base of Idle_EB and the fallback for unknown names, so a change here shows in all of
// those.
void idle(Recipe& r) {
    r.breathe(0.03);
    r.nod(3);
    r.wag(6);
}

void tapMotion(Recipe& r, int variant) {
    // Variants repeat every four: 5 gives the hop again, while 4 and 0 give the head shake.
    switch (variant % 4) {
        case 1:  // a hop
            // Each key is a fraction of the duration, then x and y. The landing at 0.8 is repeated
            // at 1, so the body rests for the last fifth of the clip.
            r.translate("body", {{0, 0, 0}, {0.4, 0, 50}, {0.8, 0, 0}, {1, 0, 0}});
            r.attachments("head", {{0, "head_talk"}, {0.8, "head"}});
            break;
        case 2:  // a wave
            r.rotate("limb", {{0, 0, 0}, {0.25, 60, 0}, {0.5, 10, 0}, {0.75, 60, 0}, {1, 0, 0}});
            r.talk(4);
            break;
        case 3:  // a squash
            r.scale("body", {{0, 1, 1}, {0.3, 1.15, 0.85}, {0.6, 0.92, 1.1}, {1, 1, 1}});
            r.nod(-10);
            break;
        default:  // a head shake
            r.shake("head", 6, 18);
            r.blink(0.7);
            break;
    }
}

// Built once, on the first call, and shared by later ones. Names must match exactly, including
// case.
const std::map<std::string, Steps>& recipes() {
    static const std::map<std::string, Steps> table = {
        {"Idle", idle},
        {"Idle_EB",
         [](Recipe& r) {
             idle(r);
             r.blink(0.45);
         }},
        {"Idle_2",
         [](Recipe& r) {
             r.translate("body", {{0, 0, 0}, {0.5, 0, -30}, {1, 0, 0}});
             r.shake("limb", 4, 8);
         }},
        {"Idle_Down",
         [](Recipe& r) {
             // Two keys with the same angle hold the pose, here from 0.3 to 0.7. Idle_Up is the
             // same motion with the opposite sign.
             r.rotate("head", {{0, 0, 0}, {0.3, -14, 0}, {0.7, -14, 0}, {1, 0, 0}});
             r.breathe(0.02);
         }},
        {"Idle_Up",
         [](Recipe& r) {
             r.rotate("head", {{0, 0, 0}, {0.3, 14, 0}, {0.7, 14, 0}, {1, 0, 0}});
             r.breathe(0.02);
         }},
        {"Ideal",
         [](Recipe& r) {
             // The limb stays at -45 at the end instead of returning to 0, so a repeat of this
             // clip would jump.
             r.rotate("limb", {{0, 0, 0}, {1, -45, 0}});
             r.scale("body", {{0, 1, 1}, {0.5, 1.08, 1.08}, {1, 1, 1}});
         }},
        {"Lipsing",
         [](Recipe& r) {
             r.talk(10);
             r.nod(4);
             r.breathe(0.02);
         }},
        {"Laugh",
         [](Recipe& r) {
             r.shake("body", 8, 6);
             r.attachments("head", {{0, "head_talk"}, {0.9, "head"}});
             r.scale("body", {{0, 1, 1}, {0.25, 1.04, 0.96}, {0.5, 1, 1}, {0.75, 1.04, 0.96}, {1, 1, 1}});
         }},
        {"Lookaround",
         [](Recipe& r) {
             r.rotate("head", {{0, 0, 0}, {0.2, 15, 0}, {0.45, 15, 0}, {0.65, -15, 0}, {0.85, -15, 0}, {1, 0, 0}});
             r.breathe(0.02);
         }},
        {"Look_Sun",
         [](Recipe& r) {
             r.rotate("head", {{0, 0, 0}, {0.25, 22, 0, true}, {0.8, 22, 0}, {1, 0, 0}});
             r.blink(0.6);
         }},
        {"Tap",
         [](Recipe& r) {
             tapMotion(r, 1);
             r.scale("body", {{0, 1, 1}, {0.2, 1.1, 0.9}, {0.5, 0.95, 1.08}, {1, 1, 1}});
         }},
        {"Jump",
         [](Recipe& r) {
             // The fourth value sets the key's stepped flag, which is passed on to the clip
             // unchanged.
             r.translate("body", {{0, 0, 0}, {0.15, 0, -8}, {0.5, 0, 70}, {0.85, 0, 0, true}, {1, 0, 0}});
             r.scale("body", {{0, 1, 1}, {0.85, 1.12, 0.88}, {1, 1, 1}});
         }},
        {"HI",
         [](Recipe& r) {
             r.rotate("limb", {{0, 0, 0}, {0.2, 45, 0}, {0.4, 5, 0}, {0.6, 45, 0}, {0.8, 5, 0}, {1, 0, 0}});
             r.talk(4);
         }},
        {"Random",
         [](Recipe& r) {
             r.translate("body", {{0, 0, 0}, {0.3, 15, 0}, {0.6, -15, 0}, {1, 0, 0}});
             r.nod(8);
             r.colours("body", {{0, "ffffffff"}, {0.5, "ffe0e0ff"}, {1, "ffffffff"}});
         }},
        {"Happy",
         [](Recipe& r) {
             r.translate("body", {{0, 0, 0}, {0.25, 0, 30}, {0.5, 0, 0}, {0.75, 0, 30}, {1, 0, 0}});
             r.colours("body", {{0, "ffffffff"}, {0.5, "ffd8b0ff"}, {1, "ffffffff"}});
             r.talk(2);
         }},
        {"Left",
         [](Recipe& r) {
             // Left and Right mirror each other: the signs of both the shift and the head angle
             // are swapped, so edit them as a pair.
             r.translate("body", {{0, 0, 0}, {0.4, -25, 0}, {0.7, -25, 0}, {1, 0, 0}});
             r.rotate("head", {{0, 0, 0}, {0.4, 12, 0}, {0.7, 12, 0}, {1, 0, 0}});
         }},
        {"Right",
         [](Recipe& r) {
             r.translate("body", {{0, 0, 0}, {0.4, 25, 0}, {0.7, 25, 0}, {1, 0, 0}});
             r.rotate("head", {{0, 0, 0}, {0.4, -12, 0}, {0.7, -12, 0}, {1, 0, 0}});
         }},
        {"Hugs_Stap_1",
         [](Recipe& r) {
             // The three Hugs_Stap clips join end to end. This one finishes with the limb at 75
             // and the body at -6, the second starts and ends there, and the third starts there
             // and returns both to 0. Changing either number in one clip makes a visible jump
             // unless the others follow.
             r.rotate("limb", {{0, 0, 0}, {1, 75, 0}});
             r.rotate("body", {{0, 0, 0}, {1, -6, 0}});
         }},
        {"Hugs_Stap_2",
         [](Recipe& r) {
             r.rotate("limb", {{0, 75, 0}, {0.5, 85, 0}, {1, 75, 0}});
             r.rotate("body", {{0, -6, 0}, {0.5, -10, 0}, {1, -6, 0}});
             r.scale("body", {{0, 1, 1}, {0.5, 1.06, 0.96}, {1, 1, 1}});
             r.blink(0.3);
         }},
        {"Hugs_Stap_3",
         [](Recipe& r) {
             r.rotate("limb", {{0, 75, 0}, {1, 0, 0}});
             r.rotate("body", {{0, -6, 0}, {1, 0, 0}});
             r.talk(4);
         }},
        {"Flying",
         [](Recipe& r) {
             r.flap(4, 35);
             r.translate("body", {{0, 0, 0}, {0.5, 0, 12}, {1, 0, 0}});
         }},
        {"Flying_EB",
         [](Recipe& r) {
             r.flap(6, 35);
             r.translate("body", {{0, 0, 0}, {0.5, 0, 12}, {1, 0, 0}});
             r.blink(0.5);
         }},
        {"Fly",
         [](Recipe& r) {
             r.flap(5, 40);
             r.rotate("body", {{0, 0, 0}, {0.5, 5, 0}, {1, 0, 0}});
         }},
        {"Sleeping",
         [](Recipe& r) {
             // A single key at 0 with no later one back to "head", so the blink picture is the
             // last one set in this clip.
             r.attachments("head", {{0, "head_blink"}});
             r.breathe(0.05);
             r.rotate("head", {{0, 0, 0}, {0.5, -4, 0}, {1, 0, 0}});
             r.colours("body", {{0, "ffffffff"}, {0.5, "d8d8ffff"}, {1, "ffffffff"}});
         }},
        {"Alarm",
         [](Recipe& r) {
             // The two shakes use different key counts, 10 and 12, so body and limb drift out of
             // step instead of moving as one.
             r.shake("body", 10, 8);
             r.shake("limb", 12, 25);
             r.colours("head",
                       {{0, "ffffffff"}, {0.25, "ff9090ff"}, {0.5, "ffffffff"}, {0.75, "ff9090ff"}, {1, "ffffffff"}});
         }},
    };
    return table;
}

// The table is tried first, so a "Tap_" name added there would win over the numbered variants. A
// name nobody knows is not reported; it gets the idle motion.
void runRecipe(const std::string& name, Recipe& recipe) {
    const auto found = recipes().find(name);
    if (found != recipes().end()) return found->second(recipe);
    // rfind with position 0 tests only the start of the name. "Tap_6" yields 6, and 6 % 4 = 2 is
    // the wave; a suffix without digits yields 0, the head shake.
    if (name.rfind("Tap_", 0) == 0) return tapMotion(recipe, std::atoi(name.c_str() + 4));
    idle(recipe);
}

}  // namespace

MotionClip MotionLibrary::compose(const std::string& name, double duration, const CharacterRig& rig) {
    MotionClip clip;
    clip.name = name;
    // Must be set before the recipe runs, because each key time is its fraction multiplied by this
    // value.
    clip.duration = duration;
    Recipe recipe(clip, rig);
    // The keys can stop early. On a rig without a head bone, Look_Sun loses its rotation and keeps
    // only the blink, whose last key is at 0.7 of the duration.
    runRecipe(name, recipe);
    // The clip's length is its last key: pin it to the duration the manifest asks for.
    if (clip.lastKeyTime() < duration) recipe.scale("body", {{0, 1, 1}, {1, 1, 1}});
    return clip;
}
