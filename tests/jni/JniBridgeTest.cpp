// The JNI glue in a real JVM: launch, demoClass and analytics calls reach our Java host
// classes with the right class, method, signature and arguments; a method the host lacks is
// skipped without a trace in the JVM; the host's callbacks reach the book.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "AppGlobals.h"
#include "GoogleAnalytics.h"
#include "JavaVm.h"
#include "JniString.h"
#include "LocalRef.h"
#include "NativeBridge.h"
#include "demoClass.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostClassPaths.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/store/UserDefault.h"
#include "support/EngineTest.h"

// The JVM calls this itself when Java loads a native library. Here the test calls it directly, so
// it needs a declaration.
extern "C" jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {
// The class names come from the build and use slashes, the form that FindClass and method
// signatures both expect. That lets kActivity be pasted straight into a descriptor as "L...;".
const std::string kActivity = PB_HOST_ACTIVITY_CLASS;
const std::string kEngineActivity = PB_HOST_ENGINE_ACTIVITY_CLASS;
const std::string kBridge = PB_HOST_BRIDGE_CLASS;
const std::string kAnalytics = PB_HOST_ANALYTICS_CLASS;
const std::string kReturnsActivity = "()L" + kActivity + ";";
const std::string kTakesText = "(Ljava/lang/String;)V";

// One call as the Java side recorded it, with every argument as text. The defaulted comparison
// covers all four fields, so a wrong signature fails a test just as a wrong argument does.
struct Received {
    std::string type;
    std::string method;
    std::string signature;
    std::vector<std::string> args;
    bool operator==(const Received&) const = default;
};

// GoogleTest uses this to print the calls when two lists differ; without it a failure would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Received& r) {
    out << r.type << "." << r.method << r.signature << "(";
    for (const auto& arg : r.args) out << "\"" << arg << "\" ";
    return out << ")";
}

// Empty parts in the middle are kept, but an empty text gives no parts, so an empty recording
// turns into an empty list of calls.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

class MessageRecorder : public engine::MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
    std::vector<std::string> shown;
};

// The JVM and the class paths are shared by the whole process, so whatever a test changes there
// must be put back before the next one runs.
class JniBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(JavaVm::vm(), nullptr) << "the JVM did not start";
        env = JavaVm::env();
        engine::FileUtils::getInstance()->setSearchPaths({PB_SOURCE_DIR "/tests/book/data"});
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        engine::UserDefault::open(tempDir() + "/store.sqlite");
        engine::MessageBoxSink::install(messages);
        engine::AudioEngine::install(std::make_shared<engine::RecordingAudioEngine>());
        // JNI requires the entry to return the version it needs, and a library that returns one
        // the JVM does not know is not loaded.
        ASSERT_EQ(JNI_OnLoad(JavaVm::vm(), nullptr), JNI_VERSION_1_6);
        engine::Log::addSink(logs);  // the entry leaves the platform log the only sink
        received();                  // what earlier tests left
    }

    void TearDown() override {
        // Taking the output also empties it, so a warning is blamed on the test that caused it.
        // Under -Xcheck:jni, wrong use of JNI is printed as a WARNING rather than thrown, which is
        // why the text is searched.
        const std::string jvmOutput = JavaVm::takeOutput();
        EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
        EXPECT_FALSE(env->ExceptionCheck());
        engine::UserDefault::close();
        engine::HostCalls::install(nullptr);
        engine::MessageBoxSink::install(nullptr);
        engine::AudioEngine::install(nullptr);
        EngineTest::TearDown();
    }

    // True, with a test failure, when the last JNI call left an exception pending.
    bool failedJava(const std::string& what) {
        if (!env->ExceptionCheck()) return false;
        // Printing comes before clearing, since the stack trace is gone afterwards. Clearing is
        // required: with an exception pending, only a few JNI functions may be called.
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << what << " threw";
        return true;
    }

    // A static Java method of ours, called the way a host calls its own code.
    void callJava(const std::string& type, const char* method, const char* signature, std::vector<jvalue> args = {}) {
        // Each step is checked before the next, because a failed lookup gives null and leaves an
        // exception pending. The test's native code does not return to Java between calls, so
        // local references have to be released by hand.
        LocalRef<jclass> found(env, env->FindClass(type.c_str()));
        if (failedJava(type)) return;
        const jmethodID id = env->GetStaticMethodID(found.get(), method, signature);
        if (failedJava(type + "." + method)) return;
        // Keeps data() from being null when there are no arguments. JNI reads only as many values
        // as the signature names, so the extra one is never looked at.
        args.push_back({});
        env->CallStaticVoidMethodA(found.get(), id, args.data());
        failedJava(type + "." + method + "()");
    }

    // The Java string is held in a named local, so its reference stays valid until the call has
    // returned.
    void bridge(const char* method, const std::string& text) {
        JniString string(env, text);
        jvalue arg;
        arg.l = string.get();
        callJava(kBridge, method, "(Ljava/lang/String;)V", {arg});
    }

    void runFrames(int frames) {
        jvalue arg;
        // A jvalue is a union: the member set must match the signature, here i for "I".
        arg.i = frames;
        callJava(kBridge, "runFrames", "(I)V", {arg});
    }

    // The calls our host classes received since the last look.
    std::vector<Received> received() {
        // The recorder hands over one text with a line per call and tabs between the fields:
        // class, method, signature, then the arguments. "A", "hideMore" and "()LA;" make a call
        // with no arguments.
        LocalRef<jclass> recorder(env, env->FindClass("pbtest/Recorder"));
        if (failedJava("pbtest/Recorder")) return {};
        const jmethodID drain = env->GetStaticMethodID(recorder.get(), "drain", "()Ljava/lang/String;");
        if (failedJava("Recorder.drain")) return {};
        LocalRef<jstring> all(env, static_cast<jstring>(env->CallStaticObjectMethod(recorder.get(), drain)));
        if (failedJava("Recorder.drain()")) return {};
        std::vector<Received> calls;
        for (const std::string& line : split(JniString::toUtf8(env, all.get()), '\n')) {
            std::vector<std::string> fields = split(line, '\t');
            // Besides skipping blank lines, this keeps begin() + 3 within the fields.
            if (fields.size() < 3) continue;
            calls.push_back({fields[0], fields[1], fields[2], {fields.begin() + 3, fields.end()}});
        }
        return calls;
    }

    // Gives an empty string when there is no scene or the scene has no children, so a comparison
    // fails instead of crashing.
    std::string runningScreen() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front()->getName() : "";
    }

    JNIEnv* env = nullptr;
    std::shared_ptr<MessageRecorder> messages = std::make_shared<MessageRecorder>();
};
}  // namespace

// The language code "it" becomes the number 13, which is stored in LanguageID and sent to the host
// as the text "13". The calls are compared as a list, so their order is part of the contract.
TEST_F(JniBridgeTest, LaunchFromJavaTellsTheHostLanguageTrackerAndPromotion) {
    bridge("launch", "it");

    const std::vector<Received> expected = {
        {kActivity, "call_multilang", kTakesText, {"13"}},
        {kAnalytics, "setTrackerWithTrackingId", kTakesText, {PB_TRACKING_ID}},
        {kActivity, "hideMore", kReturnsActivity, {}},
    };
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(LanguageID, 13);

    runFrames(61);
    EXPECT_EQ(runningScreen(), "Mainscreen");
    // The splash hides the promotion once more as it leaves, before the home screen's calls.
    const std::vector<Received> leaving = received();
    // Has to be an ASSERT: front() on an empty vector is undefined. Only the first call is
    // compared, which leaves the home screen free to make others.
    ASSERT_FALSE(leaving.empty());
    EXPECT_EQ(leaving.front(), (Received{kActivity, "hideMore", kReturnsActivity, {}}));
}

TEST_F(JniBridgeTest, BookOperationsReachTheirHostClasses) {
    bridge("launch", "de");
    // Throws away the launch's own calls, so the list below starts with the first operation.
    received();

    demoClass::QELPromotion_ShowMoreButton();
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::My_LanguageCodeIs(54);
    demoClass::Open_Share_Sheet();
    demoClass::ShowFullScreenAd();
    GoogleAnalytics::sendScreen("brindlewick :Mainscreen");
    // The squirrel lies outside the basic plane. JNI's own UTF functions use a modified UTF-8 that
    // writes such a character as two surrogates, so this text shows that the four-byte form
    // survives the trip.
    GoogleAnalytics::sendScreen("Écureuil \xF0\x9F\x90\xBF");

    const std::vector<Received> expected = {
        {kActivity, "showMore", kReturnsActivity, {}},
        {kActivity, "mainScreenTrue", kReturnsActivity, {}},
        {kActivity, "mainScreenFalse", kReturnsActivity, {}},
        {kActivity, "call_multilang", kTakesText, {"54"}},
        {kBridge, "SaveImageAndroidJNI", kTakesText, {"Image_Save.png"}},
        {kEngineActivity, "showInterstitialAd", "()V", {}},
        {kAnalytics, "sendScreen", kTakesText, {"brindlewick :Mainscreen"}},
        {kAnalytics, "sendScreen", kTakesText, {"Écureuil \xF0\x9F\x90\xBF"}},
    };
    EXPECT_EQ(received(), expected);
}

TEST_F(JniBridgeTest, MethodTheHostLacksIsSkippedSilently) {
    demoClass::getInstance();  // the test activity has no getInstance
    // A failed method lookup leaves a NoSuchMethodError pending in JNI. This second call arriving
    // shows that the error was cleared and does not block later calls.
    demoClass::QELPromotion_HideMoreButton();

    EXPECT_EQ(received(), (std::vector<Received>{{kActivity, "hideMore", kReturnsActivity, {}}}));
    EXPECT_TRUE(logs->lines().empty());
}

TEST_F(JniBridgeTest, ClassTheHostLacksIsSkippedAndAnalyticsSaysSo) {
    engine::HostClassPaths::set(engine::HostClass::Analytics, "pbtest/NoAnalyticsHere");

    GoogleAnalytics::sendScreen("Marrowfen : Story1");
    // The path is put back within the test, as it is global. The second screen then arrives, so
    // one failed lookup does not switch analytics off for good.
    engine::HostClassPaths::set(engine::HostClass::Analytics, kAnalytics);
    GoogleAnalytics::sendScreen("Marrowfen : Story2");

    EXPECT_TRUE(logs->contains("Failed to find static method of sendScreen"));
    EXPECT_EQ(received(), (std::vector<Received>{{kAnalytics, "sendScreen", kTakesText, {"Marrowfen : Story2"}}}));
}

TEST_F(JniBridgeTest, SignatureThatIsNoTextCallIsRefused) {
    engine::HostCalls& host = engine::HostCalls::current();

    // The first call has a text signature but no text, the second has a text but a signature that
    // takes an int. Both must be turned down before Java is called, because a mismatch there would
    // make the JVM read a wrong argument.
    EXPECT_FALSE(host.callStatic(engine::HostClass::Analytics, "sendScreen", kTakesText, {}));
    EXPECT_FALSE(host.callStatic(engine::HostClass::Analytics, "sendScreen", "(I)V", {"1"}));
    EXPECT_TRUE(received().empty());
}

TEST_F(JniBridgeTest, CallbacksFromJavaReachTheBook) {
    bridge("launch", "en");
    runFrames(1);
    engine::Scene* splash = engine::Director::getInstance()->getRunningScene();

    bridge("deliverCallbacks", "91");
    runFrames(30);

    // The room of 91 is stored as 92, and the splash is drawn at 92 / 100 = 0.92 of its height.
    EXPECT_FLOAT_EQ(ScalePixels, 92.0f);
    EXPECT_TRUE(logs->contains("91 View Scale"));
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.92f);
    EXPECT_EQ(messages->shown, (std::vector<std::string>{"AdColony ad Available|AdColony ad Available",
                                                         "AdColony Video Compelte|AdColony Video Compelte"}));
    // The flag reads false once both the "available" and the "complete" callbacks have run.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable"));
    EXPECT_TRUE(logs->contains("Sharing Done"));
}

TEST_F(JniBridgeTest, BadRoomFromJavaChangesNothing) {
    // A global that another test may have left at 92, so it gets a known value before the launch.
    ScalePixels = 100.0f;
    bridge("launch", "en");
    runFrames(1);

    // The second character is the letter l, not the digit 1. The whole text has to be a number;
    // taking the leading 9 would shrink the view.
    bridge("deliverCallbacks", "9l");

    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    EXPECT_TRUE(logs->contains("ScaleMyView refused \"9l\": not a decimal number of 0 or more"));
}

// One Java method serves both directions: true sends the book to the background, false brings it
// back.
TEST_F(JniBridgeTest, LifecycleFromJavaPausesAndResumes) {
    bridge("launch", "en");
    jvalue background;
    background.z = JNI_TRUE;
    callJava(kBridge, "lifecycle", "(Z)V", {background});
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());

    jvalue foreground;
    foreground.z = JNI_FALSE;
    callJava(kBridge, "lifecycle", "(Z)V", {foreground});
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

TEST_F(JniBridgeTest, RegistrationWithoutTheBridgeClassFailsCleanly) {
    engine::HostClassPaths::set(engine::HostClass::Bridge, "pbtest/NoBridgeHere");

    // FindClass leaves an error pending for a class that does not exist, so a clean failure means
    // returning false and also clearing that error.
    const bool registered = NativeBridge::registerNatives(env);
    engine::HostClassPaths::set(engine::HostClass::Bridge, kBridge);

    EXPECT_FALSE(registered);
    EXPECT_FALSE(env->ExceptionCheck());
}

namespace {
// The last field equals the first for well-formed text and differs only where malformed bytes were
// replaced.
struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    std::string back;  // what comes back to UTF-8
};
// A malformed sequence becomes a single U+FFFD, not one per byte: the two bytes of the cut
// sequence give one. The squirrel takes two UTF-16 units, D83D DC3F. "\xC3\x89" is kept apart from
// "cureuil" because c is a hex digit and would be read as part of the escape.
const TextCase kTexts[] = {
    {"Empty", "", u"", ""},
    {"Ascii", "Image_Save.png", u"Image_Save.png", "Image_Save.png"},
    {"TwoBytes",
     "\xC3\x89"
     "cureuil",
     u"\u00C9cureuil",
     "\xC3\x89"
     "cureuil"},
    {"ThreeBytes", "\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
    {"OutsideTheBasicPlane", "\xF0\x9F\x90\xBF", u"\U0001F43F", "\xF0\x9F\x90\xBF"},
    {"StrayContinuationByte", "a\x80z", u"a\uFFFDz", "a\xEF\xBF\xBDz"},
    {"CutSequence", "a\xE2\x82", u"a\uFFFD", "a\xEF\xBF\xBD"},
    {"OverlongSlash", "\xC0\xAF", u"\uFFFD", "\xEF\xBF\xBD"},
    {"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD", "\xEF\xBF\xBD"},
};
// The conversions are static and need no JVM, so this suite does without the bridge fixture.
class JniTextTest : public ::testing::TestWithParam<TextCase> {};
}  // namespace

TEST_P(JniTextTest, ConvertsBetweenUtf8AndUtf16) {
    const TextCase& c = GetParam();
    EXPECT_EQ(JniString::utf8ToUtf16(c.utf8), c.utf16);
    // Starts from the table's UTF-16 rather than from the result above, so a fault in one
    // direction cannot hide one in the other.
    EXPECT_EQ(JniString::utf16ToUtf8(c.utf16), c.back);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, JniTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JniTextLoneSurrogate, BecomesTheReplacementCharacter) {
    EXPECT_EQ(JniString::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
