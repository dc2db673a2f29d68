/*
 * Describes each character as a recipe of bones and painted parts that is played into a
 * RigBuilder. make() finds the recipe by name, gives it a builder set up with the requested size
 * and offset, and returns what the builder assembled. The recipes hold only relative numbers, so
 * one recipe serves different sizes. Each supplies bones named body, limb and head, and adds a
 * bone before any bone or part that hangs on it; "root" is used without being added here.
 */
#include "CharacterDesigns.h"

#include <functional>
#include <map>

#include "CharacterArt.h"
#include "Palette.h"
#include "RigBuilder.h"

namespace {

using Design = std::function<void(RigBuilder&)>;
using CA = CharacterArt;
using RB = RigBuilder;

// A position in a recipe's relative units, u across and v up, which lets bodyLimbHead() take three
// braced pairs instead of six loose numbers.
struct At {
    double u, v;
};

// Most characters stand on three bones: the body on the root, the limb and the head on the body.
void bodyLimbHead(RigBuilder& b, At body, At limb, At head) {
    // A child's position is given in the same space as its parent's, not as an offset from it.
    // Limb and head both hang on the body, so they follow it but not each other.
    b.bone("body", "root", body.u, body.v);
    b.bone("limb", "body", limb.u, limb.v);
    b.bone("head", "body", head.u, head.v);
}

// su and sv shrink the squirrel inside the box across and up (the tree squirrel sits on a branch).
void squirrelParts(RigBuilder& b, double u0, double v0, double su, double sv) {
    // The painters below capture the colour by value, so they do not depend on this local variable
    // if they run after the function has returned.
    const Colour fur = Palette::fur();
    b.bone("body", "root", u0, v0 + 0.05 * sv);
    // Distances are scaled and then added to the base point, so the whole squirrel shrinks and
    // moves together. For the tree squirrel, u0 = 0.12 and su = 0.8 put the tail bone at 0.12 -
    // 0.15 * 0.8 = 0.
    b.bone("tail", "body", u0 - 0.15 * su, v0 + 0.15 * sv);
    b.bone("limb", "body", u0 + 0.2 * su, v0 + 0.45 * sv);
    b.bone("head", "body", u0 + 0.12 * su, v0 + 0.6 * sv);
    b.part("tail", "tail", u0 - 0.2 * su, v0 + 0.55 * sv, 0.5 * su, 0.85 * sv,
           RB::single("tail", [fur](Canvas& c) { CA::bushyTail(c, fur); }));
    b.part("body", "body", u0 + 0.07 * su, v0 + 0.3 * sv, 0.48 * su, 0.55 * sv,
           RB::single("body", [fur](Canvas& c) { CA::furBody(c, fur, Palette::belly()); }));
    b.part("arm", "limb", u0 + 0.24 * su, v0 + 0.36 * sv, 0.14 * su, 0.18 * sv,
           RB::single("arm", [fur](Canvas& c) { CA::paw(c, fur); }));
    b.part("head", "head", u0 + 0.16 * su, v0 + 0.74 * sv, 0.48 * su, 0.42 * sv,
           RB::face([fur](Canvas& c, FaceMood m) { CA::furHead(c, fur, m, false); }));
}

void squirrel(RigBuilder& b) { squirrelParts(b, 0.02, 0, 1, 1); }

void treeSquirrel(RigBuilder& b) {
    b.part("branch", "root", 0.1, 0.34, 0.8, 0.68, RB::single("branch", CA::branch));
    // The base point 0.66 lies just under the branch's top: read as a centre, 0.34 with height
    // 0.68 spans 0 to 0.68. The scale 0.34 fits the squirrel into what remains, since 0.66 + 0.34
    // = 1.
    squirrelParts(b, 0.12, 0.66, 0.8, 0.34);
}

// Has its own numbers instead of a scaled squirrelParts(), because the pose differs: the head bone
// is at 0.4 rather than 0.6, and the body is wider than it is high.
void sleepingSquirrel(RigBuilder& b) {
    const Colour fur = Palette::fur();
    b.bone("body", "root", 0, 0.05);
    b.bone("tail", "body", -0.3, 0.3);
    b.bone("limb", "body", 0.15, 0.25);
    b.bone("head", "body", 0.28, 0.4);
    b.part("tail", "tail", -0.3, 0.55, 0.38, 0.8, RB::single("tail", [fur](Canvas& c) { CA::bushyTail(c, fur); }));
    b.part("body", "body", -0.02, 0.35, 0.68, 0.6,
           RB::single("body", [fur](Canvas& c) { CA::furBody(c, fur, Palette::belly()); }));
    b.part("arm", "limb", 0.18, 0.22, 0.16, 0.2, RB::single("arm", [fur](Canvas& c) { CA::paw(c, fur); }));
    // This is the only head given a further name, "head_blink"; the other recipes leave that
    // argument out.
    b.part("head", "head", 0.3, 0.5, 0.38, 0.6,
           RB::face([fur](Canvas& c, FaceMood m) { CA::furHead(c, fur, m, false); }), "head_blink");
}

void snake(RigBuilder& b) {
    b.bone("body", "root", 0, 0.05);
    b.bone("head", "body", 0, 0.82);
    // The limb here is the tongue's bone. It hangs on the head instead of the body, so the tongue
    // follows the head, which is why bodyLimbHead() does not fit.
    b.bone("limb", "head", 0.05, 0.95);
    b.part("body", "body", 0, 0.42, 0.8, 0.8, RB::single("body", CA::snakeBody));
    b.part("tongue", "limb", 0.04, 0.97, 0.12, 0.06, RB::single("tongue", CA::tongue));
    b.part("head", "head", 0, 0.86, 0.6, 0.24, RB::face(CA::snakeHead));
}

void bird(RigBuilder& b) {
    bodyLimbHead(b, {0, 0.1}, {-0.05, 0.5}, {0.25, 0.65});
    // A painter that needs nothing but the canvas is passed directly; one that also needs a
    // colour, like the wing below, is wrapped in a lambda that fixes it.
    b.part("tail", "body", -0.38, 0.4, 0.24, 0.18, RB::single("tail", CA::birdTail));
    b.part("body", "body", 0, 0.4, 0.7, 0.55, RB::single("body", CA::birdBody));
    b.part("wing", "limb", -0.08, 0.45, 0.42, 0.3,
           RB::single("wing", [](Canvas& c) { CA::wing(c, Colour::hex("b0bec5")); }));
    b.part("head", "head", 0.25, 0.78, 0.4, 0.4, RB::face(CA::birdHead));
}

void spider(RigBuilder& b) {
    bodyLimbHead(b, {0, 0.2}, {0, 0.25}, {0, 0.12});
    // The thread hangs on the root, so it stays put when the body bone moves. The spider hangs
    // head down: its head is at 0.14, below the body at 0.3.
    b.part("thread", "root", 0, 0.72, 0.06, 0.56, RB::single("thread", CA::spiderThread));
    b.part("legs", "limb", 0, 0.25, 1.0, 0.4, RB::single("legs", CA::spiderLegs));
    b.part("body", "body", 0, 0.3, 0.55, 0.3, RB::single("body", CA::spiderBody));
    b.part("head", "head", 0, 0.14, 0.45, 0.22,
           RB::face([](Canvas& c, FaceMood m) { CA::bugHead(c, Colour::hex("6a1b9a"), m, false, 1.2); }));
}

void sun(RigBuilder& b) {
    // All three bones share the centre of the disc, so turning the limb bone spins the rays about
    // the middle without shifting them.
    bodyLimbHead(b, {0, 0.5}, {0, 0.5}, {0, 0.5});
    b.part("body", "body", 0, 0.5, 0.8, 0.8, RB::single("glow", CA::sunGlow));
    b.part("rays", "limb", 0, 0.5, 1.0, 1.0, RB::single("rays", CA::sunRays));
    b.part("head", "head", 0, 0.5, 0.6, 0.6, RB::face(CA::sunFace));
}

void ant(RigBuilder& b) {
    bodyLimbHead(b, {-0.1, 0.2}, {0, 0.3}, {0.3, 0.5});
    b.part("legs", "limb", -0.05, 0.22, 0.7, 0.44,
           RB::single("legs", [](Canvas& c) { CA::insectLegs(c, Palette::ink()); }));
    b.part("body", "body", -0.12, 0.5, 0.6, 0.55, RB::single("body", CA::antBody));
    b.part("head", "head", 0.3, 0.56, 0.34, 0.85,
           RB::face([](Canvas& c, FaceMood m) { CA::bugHead(c, Colour::hex("795548"), m, true, 1.0); }));
}

void rabbit(RigBuilder& b) {
    const Colour fur = Colour::hex("e0e0e0");
    bodyLimbHead(b, {0, 0.05}, {0.18, 0.35}, {0.05, 0.6});
    // The ears hang on the head bone, so they follow the head although they are a separate part.
    b.part("ears", "head", 0.05, 0.86, 0.36, 0.28, RB::single("ears", [fur](Canvas& c) { CA::longEars(c, fur); }));
    b.part("body", "body", 0, 0.28, 0.6, 0.5,
           RB::single("body", [fur](Canvas& c) { CA::furBody(c, fur, Palette::white()); }));
    b.part("head", "head", 0.05, 0.62, 0.5, 0.3,
           RB::face([fur](Canvas& c, FaceMood m) { CA::furHead(c, fur, m, true); }));
    b.part("arm", "limb", 0.22, 0.33, 0.14, 0.16, RB::single("arm", [fur](Canvas& c) { CA::paw(c, fur); }));
}

void flyingInsect(RigBuilder& b, Colour base, Colour stripe, Colour skin, double eyeScale) {
    bodyLimbHead(b, {0, 0.2}, {-0.05, 0.62}, {0.33, 0.5});
    b.part("body", "body", -0.02, 0.45, 0.66, 0.5,
           RB::single("body", [base, stripe](Canvas& c) { CA::stripedBody(c, base, stripe); }));
    b.part("head", "head", 0.33, 0.5, 0.3, 0.36,
           RB::face([skin, eyeScale](Canvas& c, FaceMood m) { CA::bugHead(c, skin, m, true, eyeScale); }));
    b.part("wing", "limb", -0.05, 0.78, 0.46, 0.38,
           RB::single("wing", [](Canvas& c) { CA::wing(c, Colour::hex("e3f2fd").withAlpha(0.75)); }));
}

void bee(RigBuilder& b) { flyingInsect(b, Palette::gold(), Palette::ink(), Colour::hex("ffca28"), 1.0); }
void fly(RigBuilder& b) { flyingInsect(b, Colour::hex("607d8b"), Colour::hex("37474f"), Colour::hex("78909c"), 1.6); }

void turtle(RigBuilder& b) {
    // Legs and body start from the same point, but on separate bones, so the legs can swing while
    // the shell keeps still.
    bodyLimbHead(b, {0, 0.1}, {0, 0.1}, {0.38, 0.35});
    b.part("legs", "limb", 0, 0.14, 0.8, 0.28,
           RB::single("legs", [](Canvas& c) { CA::insectLegs(c, Colour::hex("558b2f")); }));
    b.part("head", "head", 0.4, 0.4, 0.2, 0.4,
           RB::face([](Canvas& c, FaceMood m) { CA::bugHead(c, Colour::hex("9ccc65"), m, false, 1.0); }));
    // The part keeps the name "body", as in the other recipes, although its picture is called
    // "shell".
    b.part("body", "body", -0.02, 0.5, 0.75, 0.75, RB::single("shell", CA::shell));
}

void caterpillar(RigBuilder& b) {
    bodyLimbHead(b, {0, 0.1}, {-0.05, 0.1}, {0.4, 0.45});
    b.part("legs", "limb", -0.08, 0.1, 0.8, 0.2,
           RB::single("legs", [](Canvas& c) { CA::insectLegs(c, Palette::ink()); }));
    b.part("body", "body", -0.08, 0.4, 0.8, 0.6, RB::single("body", CA::segmentedBody));
    b.part("head", "head", 0.4, 0.55, 0.22, 0.8,
           RB::face([](Canvas& c, FaceMood m) { CA::bugHead(c, Colour::hex("aed581"), m, true, 1.0); }));
}

void clock(RigBuilder& b) {
    // The limb bone sits near the top, at 0.88, because it carries the bells; the dial takes the
    // place of the head and so gets the face moods.
    bodyLimbHead(b, {0, 0.05}, {0, 0.88}, {0, 0.45});
    b.part("body", "body", 0, 0.42, 0.9, 0.8, RB::single("case", CA::clockCase));
    b.part("bells", "limb", 0, 0.9, 0.9, 0.2, RB::single("bells", CA::clockBells));
    b.part("head", "head", 0, 0.45, 0.66, 0.44, RB::face(CA::clockFace));
}

// The table is built once, on the first call. A new recipe can be reached only after it has a row
// here, and names match exactly, so "Bee" finds nothing.
const std::map<std::string, Design>& designs() {
    static const std::map<std::string, Design> table = {
        {"squirrel", squirrel},
        {"treesquirrel", treeSquirrel},
        {"sleepingsquirrel", sleepingSquirrel},
        {"snake", snake},
        {"bird", bird},
        {"spider", spider},
        {"sun", sun},
        {"ant", ant},
        {"rabbit", rabbit},
        {"bee", bee},
        {"fly", fly},
        {"turtle", turtle},
        {"caterpillar", caterpillar},
        {"clock", clock},
    };
    return table;
}

}  // namespace

std::optional<CharacterRig> CharacterDesigns::make(const std::string& design, double width, double height, double dx,
                                                   double dy) {
    const auto found = designs().find(design);
    // An unknown name gives an empty result before any builder is made, so the caller has to test
    // for it.
    if (found == designs().end()) return std::nullopt;
    // A new builder for each call keeps the bones and parts of one character out of the next.
    RigBuilder builder(width, height, dx, dy);
    found->second(builder);
    return builder.build();
}
