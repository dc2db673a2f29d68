#include "demoClass.h"

#include "AppGlobals.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/store/UserDefault.h"

using engine::HostCalls;
using engine::HostClass;

namespace {
constexpr const char* kTextArgument = "(Ljava/lang/String;)V";

// The activity's promotion methods return the activity object, which the book ignores.
void callActivity(const char* method) {
    const std::string signature = "()" + engine::HostClassPaths::objectType(HostClass::Activity);
    HostCalls::current().callStatic(HostClass::Activity, method, signature, {});
}

void storeRatio(float ratio) {
    auto* store = engine::UserDefault::getInstance();
    store->setFloatForKey(stored_key::Scale_Ratio, ratio);
    store->flush();
}
}  // namespace

void demoClass::QELPromotion_ShowMoreButton() { callActivity("showMore"); }

void demoClass::QELPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::QELPromotion_ShowHomeScreenPopup(bool show) {
    callActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::My_LanguageCodeIs(int languageIndex) {
    HostCalls::current().callStatic(HostClass::Activity, "call_multilang", kTextArgument,
                                    {std::to_string(languageIndex)});
}

void demoClass::Open_Share_Sheet() {
    HostCalls::current().callStatic(HostClass::Bridge, "SaveImageAndroidJNI", kTextArgument, {"Image_Save.png"});
}

void demoClass::getInstance() { callActivity("getInstance"); }

void demoClass::ShowFullScreenAd() {
    if (auto* application = engine::Application::getInstance()) application->ShowFullScreenAd();
}

bool demoClass::isAdcolonyAdAvailable() {
    return engine::UserDefault::getInstance()->getBoolForKey(stored_key::isAdColonyAdAvailable);
}

void demoClass::ScaleMyView_Global() {
    const bool bannerAtBottom = engine::UserDefault::getInstance()->getBoolForKey(stored_key::Ad_Gravity_Bottom);
    const float ratio = ScalePixels / 100;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::log("Scale : %f", ratio);
    // Before the first scene runs there is nothing to squash; the ratio still holds for every
    // scene that comes.
    if (!running) {
        storeRatio(ratio);
        return;
    }
    if (engine::BannerRoom::squash(*running, ratio, bannerAtBottom)) storeRatio(ratio);
}

// Banners, multi-touch and the video advertisement need host calls that engine::HostCalls
// cannot make (an instance method of the fetched activity, the surface view's class, a second
// activity class); the device's Java side shows and hides its banner on its own.
void demoClass::Show_Banner() {}

void demoClass::Hide_Banner() {}

void demoClass::setMultiTouchOn(bool /*on*/) {}

void demoClass::ShowAdColonyAd() {}

void demoClass::saveToGallry(const std::string& path) {
    HostCalls::current().callStatic(HostClass::Bridge, "SaveImageToGallery", kTextArgument, {path});
}
