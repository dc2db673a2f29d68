// The calls into the host and the host's native callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "BookModule.h"
#include "BookTest.h"
#include "GoogleAnalytics.h"
#include "demoClass.h"
#include "engine/core/HostClassPaths.h"

using engine::HostClass;

namespace {
// A JNI descriptor: no arguments, and an object of the activity class as the result. It spells out
// the default activity class path, so the two have to change together.
const std::string kActivityObject = "()Lorg/picturebook/app/AppActivity;";
const std::string kText = "(Ljava/lang/String;)V";

// One operation and the single host call it has to make. The name becomes part of the test's name,
// so it must be unique in the table and hold only letters, digits and underscores.
struct HostCallCase {
    const char* name;
    std::function<void()> operation;
    HostClass role;
    const char* method;
    std::string signature;
    std::vector<std::string> args;
};

// Operations that take an argument are wrapped in a lambda which fixes it. Numbers reach the host
// as decimal text: language 54 is expected as the string "54". The popup operation has two rows
// because its flag selects between two host methods.
const HostCallCase kHostCalls[] = {
    {"ShowMoreButton", demoClass::QELPromotion_ShowMoreButton, HostClass::Activity, "showMore", kActivityObject, {}},
    {"HideMoreButton", demoClass::QELPromotion_HideMoreButton, HostClass::Activity, "hideMore", kActivityObject, {}},
    {"ShowHomeScreenPopup",
     [] { demoClass::QELPromotion_ShowHomeScreenPopup(true); },
     HostClass::Activity,
     "mainScreenTrue",
     kActivityObject,
     {}},
    {"HideHomeScreenPopup",
     [] { demoClass::QELPromotion_ShowHomeScreenPopup(false); },
     HostClass::Activity,
     "mainScreenFalse",
     kActivityObject,
     {}},
    {"GetInstance", demoClass::getInstance, HostClass::Activity, "getInstance", kActivityObject, {}},
    {"LanguageCodeChinese",
     [] { demoClass::My_LanguageCodeIs(54); },
     HostClass::Activity,
     "call_multilang",
     kText,
     {"54"}},
    {"LanguageCodeEnglish",
     [] { demoClass::My_LanguageCodeIs(13); },
     HostClass::Activity,
     "call_multilang",
     kText,
     {"13"}},
    {"ShareSheet", demoClass::Open_Share_Sheet, HostClass::Bridge, "SaveImageAndroidJNI", kText, {"Image_Save.png"}},
    {"SaveToGallery",
     [] { demoClass::saveToGallry("/data/Image_Save.png"); },
     HostClass::Bridge,
     "SaveImageToGallery",
     kText,
     {"/data/Image_Save.png"}},
    {"Interstitial", demoClass::ShowFullScreenAd, HostClass::EngineActivity, "showInterstitialAd", "()V", {}},
    {"Tracker",
     [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1-2"); },
     HostClass::Analytics,
     "setTrackerWithTrackingId",
     kText,
     {"UA-1-2"}},
    {"ScreenName",
     [] { GoogleAnalytics::sendScreen("Marrowfen : Story1"); },
     HostClass::Analytics,
     "sendScreen",
     kText,
     {"Marrowfen : Story1"}},
};

class HostCallTest : public BookTest, public ::testing::WithParamInterface<HostCallCase> {
protected:
    void SetUp() override {
        BookTest::SetUp();
        app();  // the interstitial goes through the application object
    }
};
}  // namespace

TEST_P(HostCallTest, MakesExactlyOneCallWithRoleSignatureAndArguments) {
    const HostCallCase& c = GetParam();

    c.operation();

    // An ASSERT, since the first call is read right after it: with an empty list the test has to
    // stop here.
    ASSERT_EQ(host->calls.size(), 1u);
    const RecordingHost::Call& call = host->calls[0];
    EXPECT_EQ(call.role, c.role);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.signature, c.signature);
    EXPECT_EQ(call.args, c.args);
}

TEST_P(HostCallTest, MissingMethodIsSkipped) {
    const HostCallCase& c = GetParam();
    // Takes away exactly the method this row needs, so the operation has nothing to call. It must
    // then return normally, with no call recorded and no message shown.
    host->missing = {c.method};

    c.operation();

    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(messages->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, HostCallTest, ::testing::ValuesIn(kHostCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, AnalyticsLogsWhatTheHostLacks) {
    host->missing = {"setTrackerWithTrackingId", "sendScreen"};

    GoogleAnalytics::setTrackerWithTrackingId("UA-1-2");
    GoogleAnalytics::sendScreen("brindlewick :Mainscreen");

    // Three lines for two operations: the tracker call logs only its failure, while sendScreen
    // logs "called" first and its failure after that. The order is checked line by line, so the
    // count is asserted before the lines are indexed.
    ASSERT_EQ(logs->lines().size(), 3u);
    for (const auto& line : logs->lines()) EXPECT_EQ(line.tag, "GoogleAnalyticsJni");
    EXPECT_EQ(logs->lines()[0].text, "Failed to find static method of setTrackerWithTrackingId");
    EXPECT_EQ(logs->lines()[1].text, "called");
    EXPECT_EQ(logs->lines()[2].text, "Failed to find static method of sendScreen");
}

// Here the host has the method, so "called" shows up on success as well as on failure, once for
// each screen sent.
TEST_F(BookTest, SendScreenSaysCalledBeforeEachCall) {
    GoogleAnalytics::sendScreen("Marrowfen : Story2");
    GoogleAnalytics::sendScreen("Quillbarrow : CommonClass");

    EXPECT_EQ(logs->count("called"), 2u);
    ASSERT_EQ(host->calls.size(), 2u);
    EXPECT_EQ(host->calls[1].args, std::vector<std::string>{"Quillbarrow : CommonClass"});
}

TEST_F(BookTest, PromotionCallsFollowTheActivityClassPath) {
    // The signature is built from the class path in force at the time of the call: with
    // com/example/Shell the return type becomes Lcom/example/Shell; while the method stays the
    // same.
    engine::HostClassPaths::set(HostClass::Activity, "com/example/Shell");

    demoClass::QELPromotion_ShowMoreButton();
    // Put back before the assertions, because a failed ASSERT leaves the test at once and would
    // skip a restore placed after it.
    engine::HostClassPaths::set(HostClass::Activity, "org/picturebook/app/AppActivity");

    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].signature, "()Lcom/example/Shell;");
}

// These operations can be called at any point without reaching the host. The arguments are
// arbitrary, and the two queries answer false.
TEST_F(BookTest, UnreachedOperationsCallNothing) {
    demoClass::LoadQELPromotion();
    demoClass::Initialize_AdmobBanner();
    demoClass::StartAnimation();
    demoClass::StopAnimation();
    demoClass::ConfigureAdColony();
    demoClass::Show_Banner();
    demoClass::Hide_Banner();
    demoClass::setMultiTouchOn(true);
    demoClass::ShowAdColonyAd();
    GoogleAnalytics::setTrackUncaughtExceptions(true);
    GoogleAnalytics::setDispatchInterval(30);
    GoogleAnalytics::setCustomDimension(1, "x");
    GoogleAnalytics::sendEvent("a", "b", "c", 1);

    EXPECT_TRUE(host->calls.empty());
    EXPECT_FALSE(demoClass::isAdVisible());
    EXPECT_FALSE(demoClass::isGameAvailable("Tuck"));
}

namespace {
// A native callback with the message it shows and the availability it leaves in the store.
struct AdCallbackCase {
    const char* name;
    void (*callback)();
    const char* message;
    bool availableAfter;
};
const AdCallbackCase kAdCallbacks[] = {
    {"Available", book::isAdColonyAdAvailable, "AdColony ad Available", true},
    {"Shown", book::AdColonyVideoShown, "AdColony Video Compelte", false},
};
class AdCallbackTest : public BookTest, public ::testing::WithParamInterface<AdCallbackCase> {};
}  // namespace

TEST_P(AdCallbackTest, ShowsTheMessageAndStoresTheState) {
    const AdCallbackCase& c = GetParam();
    // The store starts with the opposite of the expected value, so the check cannot pass on a
    // value that was already there. For the "Available" row it starts false and has to become
    // true.
    store().setBoolForKey("isAdColonyAdAvailable", !c.availableAfter);

    c.callback();

    ASSERT_EQ(messages->shown.size(), 1u);
    // The same text is expected in both halves of the recorded pair.
    EXPECT_EQ(messages->shown[0].first, c.message);
    EXPECT_EQ(messages->shown[0].second, c.message);
    EXPECT_EQ(demoClass::isAdcolonyAdAvailable(), c.availableAfter);
    // The value is read once more after the store restarts, which shows that the callback wrote it
    // to the store and did not just change a variable in memory.
    restartStore();
    EXPECT_EQ(store().getBoolForKey("isAdColonyAdAvailable"), c.availableAfter);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, AdCallbackTest, ::testing::ValuesIn(kAdCallbacks),
                         [](const auto& info) { return std::string(info.param.name); });

// The log line is the callback's only trace: it leaves nothing in the store and shows no message.
TEST_F(BookTest, ShareCallbackOnlyLogs) {
    book::saveShareCallback();

    ASSERT_EQ(logs->lines().size(), 1u);
    EXPECT_EQ(logs->lines()[0].text, "Sharing Done");
    EXPECT_TRUE(storeWrites.writes.empty());
    EXPECT_TRUE(messages->shown.empty());
}
