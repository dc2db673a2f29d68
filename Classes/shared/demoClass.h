#pragma once
// The book's calls into the host application (promotion, language, sharing, interstitials,
// banners) and the banner room. Static operations only, no state: each one is a single host
// call through engine::HostCalls, and a method the host lacks is skipped silently.
#include <string>

class demoClass {
public:
    demoClass() = delete;

    // Host activity: the cross-promotion popup and its more-apps button.
    static void QELPromotion_ShowMoreButton();
    static void QELPromotion_HideMoreButton();
    static void QELPromotion_ShowHomeScreenPopup(bool show);
    // Tells the host the chosen language index, as decimal text ("13").
    static void My_LanguageCodeIs(int languageIndex);
    // Hands "Image_Save.png" (already saved in the writable folder) to the host's share sheet.
    static void Open_Share_Sheet();
    // The host's exit handling behind the home screen's back key.
    static void getInstance();
    // The interstitial, through the application object.
    static void ShowFullScreenAd();
    // What the host last reported about its video advertisement (stored).
    static bool isAdcolonyAdAvailable();

    // Banner room: squashes the running scene to ScalePixels / 100 of its height.
    static void ScaleMyView_Global();

    // Offered to screens, called by none.
    static void LoadQELPromotion() {}
    static void Initialize_AdmobBanner() {}
    static void StartAnimation() {}
    static void StopAnimation() {}
    static void ConfigureAdColony() {}
    static void Show_Banner();
    static void Hide_Banner();
    static void setMultiTouchOn(bool on);
    static void saveToGallry(const std::string& path);
    static void ShowAdColonyAd();
    static bool isAdVisible() { return false; }
    static bool isValidForAdColonyAd() { return false; }
    static bool CheckInternetConnection() { return false; }
    static bool isGameAvailable(const std::string& /*name*/) { return false; }
};
