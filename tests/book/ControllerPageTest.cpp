// What the pages whose characters are controllers share, run over each squirrel of pages 1
// and 2: the voice window open for the first 7 s, and a squirrel's tap opening it for 1.2 s,
// long enough for the tapped squirrel's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppGlobals.h"
#include "PageTest.h"
#include "Story1.h"
#include "Story2.h"

namespace {

struct SquirrelCase {
    const char* name;  // of the case
    std::function<engine::Scene*()> createScene;
    const char* squirrel;
    engine::Rect area;
    const char* voicePrefix;
};

const SquirrelCase kSquirrels[] = {
    {"Story1_MotherSquirrel",
     [] { return Story1::createScene(); },
     "mother squirrel",
     {229, 238, 298, 100},
     "Story2_1_Tap_"},
    {"Story1_TreeSquirrel", [] { return Story1::createScene(); }, "tree squirrel", {550, 531, 150, 100}, "Story1_Tap_"},
    {"Story2_YoungSquirrel",
     [] { return Story2::createScene(); },
     "young squirrel",
     {192, 227, 146, 50},
     "Story1_Tap_"},
    {"Story2_MotherSquirrel",
     [] { return Story2::createScene(); },
     "mother squirrel",
     {456, 281, 221, 50},
     "Story2_1_Tap_"},
};

class VoiceWindowTest : public PageTest, public ::testing::WithParamInterface<SquirrelCase> {
protected:
    void SetUp() override {
        PageTest::SetUp();
        enter(GetParam().createScene);
        stepSeconds(1.2);
    }
};

}  // namespace

// Voices for the first 7 s; later a tap opens the window for 1.2 s, long enough for the
// tapped squirrel's line, and the chatter after it is silent again.
TEST_P(VoiceWindowTest, ASquirrelTapOpensTheVoiceWindowForOnePointTwoSeconds) {
    const SquirrelCase& c = GetParam();
    stepSeconds(5.5);  // 6.7 s after entry
    EXPECT_TRUE(isEnabledAnimationSound);
    stepSeconds(0.4);
    EXPECT_FALSE(isEnabledAnimationSound);
    stepSeconds(2.0);
    const std::size_t linesBefore = linesStartingWith(c.voicePrefix);

    const double tapped = now();
    tapPage({c.area.getMidX(), c.area.getMidY()});
    EXPECT_TRUE(isEnabledAnimationSound);
    step(2);
    EXPECT_EQ(currentName(controller(c.squirrel)).rfind("Tap_", 0), 0u);
    EXPECT_EQ(linesStartingWith(c.voicePrefix), linesBefore + 1);

    stepTo(tapped, 1.15);
    EXPECT_TRUE(isEnabledAnimationSound);
    stepTo(tapped, 1.25);
    EXPECT_FALSE(isEnabledAnimationSound);
    const std::size_t effectsAfterWindow = effectsPlayed().size();
    stepSeconds(5);
    EXPECT_EQ(effectsPlayed().size(), effectsAfterWindow);
}

INSTANTIATE_TEST_SUITE_P(Squirrels, VoiceWindowTest, ::testing::ValuesIn(kSquirrels),
                         [](const auto& info) { return std::string(info.param.name); });
