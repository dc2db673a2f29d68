// Pulses, skeleton duration look-up, the nested hit test and the formatted file names.
#include <cctype>
#include <functional>
#include <utility>

#include "Toolkit.h"
#include "ToolkitTest.h"
#include "engine/core/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// GoogleTest takes only letters, digits and underscores in a parameterized test's name, so "direct
// on the corner" becomes "direct_on_the_corner". Descriptions that differ only in punctuation
// would end up with the same name, which it refuses.
std::string caseName(const char* what) {
    std::string name = what;
    // The cast matters because isalnum is undefined for a negative char other than EOF.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// ---- pulses ---------------------------------------------------------------------------

struct PulseCase {
    const char* what;
    std::function<void(Node*)> pulse;
    // (seconds since the call, expected uniform scale), in increasing time
    std::vector<std::pair<double, float>> samples;
};

class Pulses : public ToolkitTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Pulses, ScaleBetweenTheirBaseAndPeak) {
    const PulseCase c = GetParam();
    Sprite* button = Sprite::create("pic_a.png");
    // A scale of 0.8 differs from the layout scale of 1, which shows where each form starts. The
    // delayed form pulses from 0.8 to 0.9; the other two ignore the button's own scale and move
    // between 1.0 and 1.1.
    button->setScale(0.8f);
    layer->addChild(button);
    c.pulse(button);
    // The pulse must be findable by its tag right after the call, even while a delay is still
    // running.
    ASSERT_NE(button->getActionByTag(kPulseTag), nullptr);
    double elapsed = 0;
    for (const auto& [at, scale] : c.samples) {
        // Sample times are absolute, so only the difference is stepped: going from 0.5 to 0.75
        // takes 0.25 s. That is why the samples must be listed in rising order.
        stepSeconds(at - elapsed);
        elapsed = at;
        SCOPED_TRACE(testing::Message() << "at " << at << " s");
        EXPECT_NEAR(button->getScaleX(), scale, 1e-4);
        EXPECT_NEAR(button->getScaleY(), scale, 1e-4);
    }
}

// The delayed form waits 0.5 s, then rises and falls in 0.5 s each: 0.85 halfway up at 0.75 s, the
// peak at 1.0 s, the base again at 1.5 s. The single pulse takes 0.2 s each way and then rests, so
// its last sample still reads 1.0.
INSTANTIATE_TEST_SUITE_P(
    Forms, Pulses,
    ::testing::Values(PulseCase{"delayed_from_own_scale",
                                [](Node* n) { ScaleInOutEffect(n, 0.5f); },
                                {{0.5, 0.8f}, {0.75, 0.85f}, {1.0, 0.9f}, {1.5, 0.8f}, {2.0, 0.9f}, {2.5, 0.8f}}},
                      PulseCase{"forever_from_layout_scale",
                                [](Node* n) { ScaleInOutEffect(n); },
                                {{0.5, 1.1f}, {1.0, 1.0f}, {1.5, 1.1f}, {2.0, 1.0f}}},
                      PulseCase{"once_from_layout_scale",
                                [](Node* n) { ScaleInOutEffectOnce(n); },
                                {{0.2, 1.1f}, {0.4, 1.0f}, {1.0, 1.0f}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A form of the pulse, and how many actions the button runs after that form is called twice.
struct RepeatCallCase {
    const char* what;
    std::function<void(Node*)> pulse;
    std::size_t runningAfterTwoCalls;
};

class PulseCalledTwice : public ToolkitTest, public ::testing::WithParamInterface<RepeatCallCase> {};

// A second call of the delayed form adds nothing while its pulse is there. The other two forms
// stack a further action, so a caller who repeats them has two pulses working on the same scale.
TEST_P(PulseCalledTwice, OnlyTheDelayedFormIsGuarded) {
    const RepeatCallCase c = GetParam();
    Node* button = Sprite::create("pic_a.png");
    layer->addChild(button);
    c.pulse(button);
    // Ten frames are about 0.17 s. The delayed pulse is then past its 0.1 s wait, so the guard is
    // tested on a moving pulse, and the 0.4 s single pulse is still running and counts towards the
    // 2.
    step(10);
    c.pulse(button);
    EXPECT_EQ(button->getNumberOfRunningActions(), c.runningAfterTwoCalls);
}

INSTANTIATE_TEST_SUITE_P(Forms, PulseCalledTwice,
                         ::testing::Values(RepeatCallCase{"delayed", [](Node* n) { ScaleInOutEffect(n, 0.1f); }, 1},
                                           RepeatCallCase{"forever", [](Node* n) { ScaleInOutEffect(n); }, 2},
                                           RepeatCallCase{"once", [](Node* n) { ScaleInOutEffectOnce(n); }, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- animation durations ----------------------------------------------------------------

struct DurationCase {
    const char* name;
    float seconds;
};

class AnimationDurations : public ToolkitTest, public ::testing::WithParamInterface<DurationCase> {};

// The look-up compares whole names with their case: "tap_3" and "Tap_3 " with a trailing space
// both miss. A misspelt name shows up as a duration of 0, not as an error.
TEST_P(AnimationDurations, MatchTheNameExactly) {
    const DurationCase c = GetParam();
    SkeletonAnimation* squirrel = createSkeletonAnimation(layer, "squirrel.json", "squirrel.atlas", 1, Vec2(), 0);
    EXPECT_FLOAT_EQ(GetAnimationDuration(squirrel, c.name), c.seconds);
}

// The empty name is listed as "empty", since GoogleTest refuses a blank test name. "Tap_3 " turns
// into "Tap_3_" and so stays distinct from "Tap_3".
INSTANTIATE_TEST_SUITE_P(Names, AnimationDurations,
                         ::testing::Values(DurationCase{"Tap_3", 1.0f}, DurationCase{"Tap_4", 1.25f},
                                           DurationCase{"tap_3", 0}, DurationCase{"TAP_3", 0},
                                           DurationCase{"Tap_3 ", 0}, DurationCase{"", 0},
                                           DurationCase{"Dup", 0.25f}),  // the first of two
                         [](const auto& info) { return caseName(info.param.name[0] ? info.param.name : "empty"); });

// Two ways of having no animations: a node whose files could not be loaded, and no node at all.
// Both give 0, so a caller need not check before asking.
TEST_F(ToolkitTest, DurationOfAnEmptySkeletonIsZero) {
    SkeletonAnimation* nothing = createSkeletonAnimation(layer, "no_such.json", "no_such.atlas", 1, Vec2(), 0);
    EXPECT_EQ(GetAnimationDuration(nothing, "Tap_1"), 0);
    EXPECT_EQ(GetAnimationDuration(nullptr, "Tap_1"), 0);
}

// ---- hit test -------------------------------------------------------------------------------

// A 12 × 12 picture at (100, 100), scale 2, anchored at its corner: real box (100..124)².
// The same picture nested one level down, at (10, 10) under a node at (200, 200), scale 3:
// the test uses its unscaled size centred on its position, (204..216)².
struct HitCase {
    const char* what;
    bool nested;
    Vec2 point;
    bool hit;
};

class ObjectIntersect : public ToolkitTest, public ::testing::WithParamInterface<HitCase> {};

// The same picture and anchor are used at two depths, so the differing results come from where the
// node hangs in relation to the layer that is passed in.
TEST_P(ObjectIntersect, UsesTheRealBoxOnlyForDirectChildren) {
    const HitCase c = GetParam();
    Sprite* direct = Sprite::create("pic_a.png");
    // A corner anchor separates the real box from a box centred on the position. Centred and
    // unscaled, the direct picture would span 94 to 106 and (95, 95) would hit; the real box
    // starts at 100, so it must miss.
    direct->setAnchorPoint(Vec2::ZERO);
    direct->setPosition(100, 100);
    direct->setScale(2);
    layer->addChild(direct);
    Node* group = Node::create();
    group->setPosition(200, 200);
    layer->addChild(group);
    Sprite* nested = Sprite::create("pic_a.png");
    nested->setAnchorPoint(Vec2::ZERO);
    nested->setPosition(10, 10);
    // With its scale and anchor the nested picture is drawn from 210 to 246, so (230, 230) lies on
    // it and yet is expected to miss. The tested area is 12 wide around (210, 210), which is 204
    // to 216.
    nested->setScale(3);
    group->addChild(nested);
    EXPECT_EQ(isObjectIntersect(c.point, c.nested ? nested : direct, layer), c.hit);
}

// Both edges belong to the box: 100 and 124 hit for the direct picture, 204 and 216 for the nested
// one, while 203.5 is already outside.
INSTANTIATE_TEST_SUITE_P(Points, ObjectIntersect,
                         ::testing::Values(HitCase{"direct inside the scaled part", false, {120, 120}, true},
                                           HitCase{"direct on the corner", false, {100, 100}, true},
                                           HitCase{"direct on the far edge", false, {124, 124}, true},
                                           HitCase{"direct left of it", false, {99, 110}, false},
                                           HitCase{"direct around its position only", false, {95, 95}, false},
                                           HitCase{"nested at its position", true, {210, 210}, true},
                                           HitCase{"nested on the near edge", true, {204, 204}, true},
                                           HitCase{"nested on the far edge", true, {216, 216}, true},
                                           HitCase{"nested in the scaled box only", true, {230, 230}, false},
                                           HitCase{"nested below it", true, {210, 203.5f}, false}),
                         [](const auto& info) { return caseName(info.param.what); });

// ---- formatted strings -------------------------------------------------------------------------

struct FormatCase {
    const char* what;
    const char* format;
    int number;
    const char* expected;
    bool refused;
};

class FormattedStrings : public ToolkitTest, public ::testing::WithParamInterface<FormatCase> {};

// Just one plain %d is accepted, with %% allowed beside it. Everything else, even "%5d" and "%ld",
// comes back as it was, so the number is never passed to a conversion that does not fit it.
TEST_P(FormattedStrings, FormatOneIntegerOrComeBackUnchanged) {
    const FormatCase c = GetParam();
    EXPECT_STREQ(getFormatedString(c.format, c.number), c.expected);
    // A refusal must be logged and a good format must not be, so the message is checked in both
    // directions.
    const bool logged = logs->contains(std::string("getFormatedString: \"") + c.format +
                                       "\" is not a format of one %d; left unformatted");
    EXPECT_EQ(logged, c.refused);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormattedStrings,
                         ::testing::Values(FormatCase{"title", "Multi_Title_%d.png", 13, "Multi_Title_13.png", false},
                                           FormatCase{"negative", "%d", -41, "-41", false},
                                           FormatCase{"percent literal", "100%% of %d", 3, "100% of 3", false},
                                           FormatCase{"no conversion", "Splash.png", 1, "Splash.png", true},
                                           FormatCase{"string conversion", "%s.png", 1, "%s.png", true},
                                           FormatCase{"two integers", "%d_%d.png", 1, "%d_%d.png", true},
                                           FormatCase{"long integer", "%ld.png", 1, "%ld.png", true},
                                           FormatCase{"width", "%5d.png", 1, "%5d.png", true},
                                           FormatCase{"lone percent at the end", "Title_%", 1, "Title_%", true}),
                         [](const auto& info) { return caseName(info.param.what); });

// Both results are held before either is compared. If the function reused one buffer, the first
// pointer would read "Multi_Title_22.png" by then.
TEST_F(ToolkitTest, FormattedTextsOfOneFrameStayApart) {
    const char* first = getFormatedString("Multi_Title_%d.png", 1);
    const char* second = getFormatedString("Multi_Title_%d.png", 22);
    EXPECT_STREQ(first, "Multi_Title_1.png");
    EXPECT_STREQ(second, "Multi_Title_22.png");
}

}  // namespace
