#pragma once
#include <string>

namespace engine {

// Surface attributes the application asks for before the drawing surface exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// The application object: one per process. The host glue calls the launch
// hook once and the two lifecycle hooks as the app leaves and regains the screen.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    virtual void initGLContextAttrs() {}

    // The device's two-letter language code, as the host reports it.
    virtual std::string getCurrentLanguageCode() const { return languageCode_; }
    void setCurrentLanguageCode(std::string code) { languageCode_ = std::move(code); }
    // The book's extensions: the device language as an index of the book's
    // language table, and the host's interstitial request.
    virtual int getCurrentLanguageID();
    virtual void ShowFullScreenAd();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    std::string languageCode_ = "en";
};

}  // namespace engine
