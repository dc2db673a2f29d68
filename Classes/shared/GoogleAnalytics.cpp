/*
 * Each operation forwards one string to a static method of the host's analytics class, through a
 * shared helper that selects the method by name and by a signature taking one Java string and
 * returning nothing.
 */
#include "GoogleAnalytics.h"

#include "engine/base/Base.h"
#include "engine/core/Platform.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";

void callAnalytics(const char* method, const std::string& text) {
    const bool called =
        engine::HostCalls::current().callStatic(engine::HostClass::Analytics, method, "(Ljava/lang/String;)V", {text});
    // A failed call is only logged, so the caller carries on without knowing.
    if (!called) engine::logTagged(engine::LogLevel::Debug, kTag, "Failed to find static method of %s", method);
}
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    callAnalytics("setTrackerWithTrackingId", trackingId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    engine::logTagged(engine::LogLevel::Debug, kTag, "called");
    callAnalytics("sendScreen", screenName);
}
