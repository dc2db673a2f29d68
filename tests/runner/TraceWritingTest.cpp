// The trace's building blocks: JSON text, the host's table and the sound decorator.
#include <gtest/gtest.h>

#include <sstream>

#include "TraceReader.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "host/runner/JsonLine.h"
#include "host/runner/RunnerHost.h"
#include "host/runner/RunnerServices.h"
#include "host/runner/TracingAudioEngine.h"

namespace runner_test {
namespace {
using engine::HostClass;
using runner::JsonLine;

TEST(JsonLine, NumbersArePlainAndShort) {
    const std::string line = JsonLine(1.0166666, "effect")
                                 .number("pitch", 1.0f)
                                 .number("gain", 0.92f)
                                 .number("pan", -0.5f)
                                 .number("duration", 0.5)
                                 .number("broken", 0.0 / 0.0)
                                 .integer("id", 3)
                                 .boolean("loop", false)
                                 .texts("args", {"a", "b\"c"})
                                 .str();
    EXPECT_EQ(line, R"({"t":1.017,"ev":"effect","pitch":1,"gain":0.92,"pan":-0.5,"duration":0.5,"broken":null,)"
                    R"("id":3,"loop":false,"args":["a","b\"c"]})");
    // The reader leaves `ev` empty for a line that is not strict JSON, so this also checks the
    // syntax independently of the expected text.
    EXPECT_FALSE(readTrace(line)[0].ev.empty());
}

// The store hands over a type name and the value as text, and the type decides the form: "12" is a
// bare number as an int but a quoted string as a string. A float of "nan" is quoted too, since a
// bare nan would make the whole trace line invalid.
TEST(StoreValues, AreJsonLiteralsOrStrings) {
    using runner::RunnerServices;
    EXPECT_EQ(RunnerServices::storeValueJson("int", "12"), "12");
    EXPECT_EQ(RunnerServices::storeValueJson("float", "0.92"), "0.92");
    EXPECT_EQ(RunnerServices::storeValueJson("float", "nan"), "\"nan\"");
    EXPECT_EQ(RunnerServices::storeValueJson("bool", "true"), "true");
    EXPECT_EQ(RunnerServices::storeValueJson("string", "12"), "\"12\"");
    EXPECT_EQ(RunnerServices::storeValueJson("string", "a\"b"), R"("a\"b")");
}

class RunnerHostTest : public ::testing::Test {
protected:
    // The clock stands still at 2.5, so every line is stamped 2.500 and can be compared whole.
    // Both console flags are on, so this host prints all it can.
    RunnerHostTest() : trace([] { return 2.5; }), host(trace, console, {true, true}) {
        std::string error;
        // With "-" the trace writes to the stream passed in, which lets the tests read it from
        // `traced`.
        trace.open("-", traced, error);
    }
    // Members are built in the order declared, whatever the initializer list says. The host takes
    // the trace and the console, so both must stay above it.
    std::ostringstream traced, console;
    runner::Trace trace;
    runner::RunnerHost host;
};

TEST_F(RunnerHostTest, EveryMethodOfTheTableAnswers) {
    const auto methods = runner::RunnerHost::methods();
    // Pins the size of the table: adding or removing a host method means changing this number.
    // Each entry is then looked up by its own class, name and signature, and must leave exactly
    // one trace line.
    EXPECT_EQ(methods.size(), 10u);
    for (const auto& m : methods) EXPECT_TRUE(host.callStatic(m.role, m.name, m.signature, {"x"})) << m.name;
    EXPECT_EQ(readTrace(traced.str()).size(), methods.size());
}

TEST_F(RunnerHostTest, AKnownCallIsPrintedAndTraced) {
    // The console gets a short form without the signature, while the trace keeps the signature and
    // writes an empty argument list as [].
    EXPECT_TRUE(host.callStatic(HostClass::Activity, "hideMore", "()Lorg/picturebook/app/AppActivity;", {}));
    EXPECT_EQ(console.str(), "host: activity.hideMore()\n");
    EXPECT_EQ(traced.str(), R"({"t":2.500,"ev":"host","class":"activity","method":"hideMore",)"
                            R"("sig":"()Lorg/picturebook/app/AppActivity;","args":[]})"
                            "\n");
}

TEST_F(RunnerHostTest, TheSharedPictureIsNamedInFull) {
    // The writable path is shared by the whole process, so it is put back at the end. The checks
    // between are EXPECTs, which do not leave the test early and skip that. The path is given
    // without a trailing slash, and the printed name still has one.
    engine::FileUtils::getInstance()->setWritablePath("/data/book");
    EXPECT_TRUE(host.callStatic(HostClass::Bridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {"Image_Save.png"}));
    EXPECT_EQ(console.str(),
              "host: bridge.SaveImageAndroidJNI(\"Image_Save.png\"): shared picture "
              "/data/book/Image_Save.png\n");
    engine::FileUtils::getInstance()->setWritablePath("./");
}

// By default nothing is printed; a window names the shared picture; --verbose prints every call.
struct HostConsoleCase {
    const char* what;
    // The first flag prints every call, the second names the shared picture.
    runner::HostConsole printed;
    bool callShown;
    bool shareShown;
};

// Takes the streams and the trace from the fixture but not its host, which has both flags on.
class HostConsoleTest : public RunnerHostTest, public ::testing::WithParamInterface<HostConsoleCase> {};

TEST_P(HostConsoleTest, PrintsWhatItIsAskedTo) {
    const HostConsoleCase& c = GetParam();
    // Only this host is called, so what lands in the shared console comes from the row's flags
    // alone.
    runner::RunnerHost quiet(trace, console, c.printed);
    quiet.callStatic(HostClass::Activity, "hideMore", "()Lorg/picturebook/app/AppActivity;", {});
    EXPECT_EQ(console.str().find("hideMore") != std::string::npos, c.callShown) << console.str();
    quiet.callStatic(HostClass::Bridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {"Image_Save.png"});
    EXPECT_EQ(console.str().find("shared picture") != std::string::npos, c.shareShown) << console.str();
    // Both calls are traced in every row: the flags govern the console, not the trace.
    EXPECT_EQ(readTrace(traced.str()).size(), 2u);
}

// The labels become part of the test names, so they must stay unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Consoles, HostConsoleTest,
                         ::testing::Values(HostConsoleCase{"headless", {false, false}, false, false},
                                           HostConsoleCase{"window", {false, true}, false, true},
                                           HostConsoleCase{"verbose", {true, true}, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A lookup that must fail. Class, method and signature are matched together, so one wrong part is
// enough.
struct Miss {
    HostClass role;
    const char* method;
    const char* signature;
};

class RunnerHostMissTest : public RunnerHostTest, public ::testing::WithParamInterface<Miss> {};

// A miss is told only by the false result; neither the trace nor the console may gain a line.
TEST_P(RunnerHostMissTest, FailsSilently) {
    EXPECT_FALSE(host.callStatic(GetParam().role, GetParam().method, GetParam().signature, {}));
    EXPECT_EQ(traced.str(), "");
    EXPECT_EQ(console.str(), "");
}

// The first two rows each spoil one part of a call that works elsewhere in these tests: hideMore
// with another signature, then hideMore with its right signature but under the wrong class.
INSTANTIATE_TEST_SUITE_P(Lookups, RunnerHostMissTest,
                         ::testing::Values(Miss{HostClass::Activity, "hideMore", "()V"},
                                           Miss{HostClass::Bridge, "hideMore", "()Lorg/picturebook/app/AppActivity;"},
                                           Miss{HostClass::Activity, "getAd", "()Lorg/picturebook/app/AppActivity;"},
                                           Miss{HostClass::EngineActivity, "showInterstitialAd",
                                                "(Ljava/lang/String;)V"},
                                           Miss{HostClass::Bridge, "SaveImageToGallery", "(Ljava/lang/String;)V"},
                                           Miss{HostClass::Analytics, "sendEvent", "(Ljava/lang/String;)V"}));

// Nine calls go through the decorator, and both ends are checked: the recorder behind it must have
// received all nine, and the trace must hold one line for each, in call order.
TEST(TracingAudioEngine, TracesEachChannelCallAndForwardsIt) {
    std::ostringstream traced;
    runner::Trace trace([] { return 0.0; });
    std::string error;
    trace.open("-", traced, error);
    auto recorder = std::make_shared<engine::RecordingAudioEngine>();
    runner::TracingAudioEngine audio(recorder, trace);
    // The id comes back through the decorator and is built into the expected lines, so the test
    // does not depend on which number the recorder hands out.
    const unsigned id = audio.playEffect("a.mp3", true, 1.5f, -0.25f, 0.75f);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("m.mp3", true);
    audio.stopBackgroundMusic(false);
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(recorder->calls().size(), 9u);

    const auto events = readTrace(traced.str());
    const std::vector<std::string> expected{
        R"({"t":0.000,"ev":"effect","op":"play","file":"a.mp3","loop":true,"pitch":1.5,"pan":-0.25,"gain":0.75,"id":)" +
            std::to_string(id) + "}",
        R"({"t":0.000,"ev":"effect","op":"stop","id":)" + std::to_string(id) + "}",
        R"({"t":0.000,"ev":"effect","op":"stopAll"})",
        R"({"t":0.000,"ev":"effect","op":"pauseAll"})",
        R"({"t":0.000,"ev":"effect","op":"resumeAll"})",
        R"({"t":0.000,"ev":"effect","op":"volume","value":0.5})",
        R"({"t":0.000,"ev":"music","op":"play","file":"m.mp3","loop":true})",
        R"({"t":0.000,"ev":"music","op":"stop"})",
        R"({"t":0.000,"ev":"music","op":"volume","value":0.25})"};
    // The sizes must agree before the loop indexes `events` by the expected count, hence ASSERT.
    // The lines are compared as written, so the order of fields and the form of numbers count as
    // well as the values.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(events[i].line, expected[i]);
}

}  // namespace
}  // namespace runner_test
