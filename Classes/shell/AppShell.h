#pragma once
// The book's application object: one per process, created by book::nativeInit() and never
// freed. At launch it picks the language, repairs the skeleton cache's stored bookkeeping,
// seeds the banner room, loads the localisation dictionary, fixes the layout values, the
// frame interval and the design space, and runs the splash screen.
#include "engine/core/Application.h"

class AppShell : public engine::Application {
public:
    // Installs the book's screens (ScreenCatalog).
    AppShell();
    ~AppShell() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // The layout values every device gets at launch (the tall layout, I5_Width, BtnScaleY);
    // tools that lay pages out without launching set them the same way.
    static void fixLayoutValues();

private:
    static void installView();
    static void chooseLanguage();
    static void loadDictionary();
    static void seedBannerRoom();
    void setUpDisplay();
};
