#pragma once
// The host's analytics: the tracker at launch and a screen name on every screen's entry.
// Static operations only, each one host call; a missing host method is logged with the tag
// "GoogleAnalyticsJni" and skipped.
#include <string>

class GoogleAnalytics {
public:
    GoogleAnalytics() = delete;

    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void sendScreen(const std::string& screenName);

    // Offered, called by nothing. The host contract fixes no method for them, so they make
    // no host call.
    static void setTrackUncaughtExceptions(bool /*track*/) {}
    static void setDispatchInterval(int /*seconds*/) {}
    static void setCustomDimension(int /*index*/, const std::string& /*value*/) {}
    static void sendEvent(const std::string& /*category*/, const std::string& /*action*/, const std::string& /*label*/,
                          long /*value*/) {}
};
