#include "host/runner/BookStartScreens.h"

#include <string>
#include <utility>
#include <vector>

#include "Levelscreen.h"
#include "PageCatalog.h"
#include "PageFrame.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "host/runner/StartScreen.h"

namespace runner {

bool BookStartScreens::open(int screen) {
    if (screen != StartScreen::kHome && !PageCatalog::isPage(screen)) return false;
    // Page 0 starts the page music and every later page keeps it: a reader arriving at page 1
    // or later hears it already, from before the page is built.
    if (screen > 0) engine::AudioEngine::getInstance()->playBackgroundMusic(Levelscreen::kMusicFile, true);
    engine::Scene* scene =
        screen == StartScreen::kHome ? PageCatalog::createHomeScene() : PageCatalog::createPageScene(screen);
    if (!scene) return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

void BookStartScreens::install() {
    std::vector<std::string> pageClasses;
    for (int page = PageCatalog::kFirstPage; page <= PageCatalog::kLastPage; ++page)
        pageClasses.push_back(PageFrame::of(page)->className);
    StartScreen::install(std::move(pageClasses), &BookStartScreens::open);
}

}  // namespace runner
