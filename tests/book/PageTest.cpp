#include "PageTest.h"

#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

using engine::Director;
using engine::Vec2;

void PageTest::SetUp() {
    BookTest::SetUp();
    audio->setClock([] { return Director::getInstance()->getTotalTime(); });
    Director::getInstance()->setSceneObserver([this](engine::Scene* scene) { scenesEntered.push_back(nameOf(scene)); });
}

std::string PageTest::nameOf(engine::Scene* scene) {
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getTransitionName();
    if (!scene || scene->getChildrenCount() == 0) return "";
    return scene->getChildren().front()->getName();
}

StoryPage* PageTest::enter(const std::function<engine::Scene*()>& createScene) {
    launch();
    runScene(createScene());
    page = runningPage();
    return page;
}

StoryPage* PageTest::runningPage() const {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<StoryPage*>(scene->getChildren().front());
}

Vec2 PageTest::toWorld(const engine::Node* node, Vec2 inParent) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(inParent) : inParent;
}

Vec2 PageTest::centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return toWorld(node, Vec2(box.getMidX(), box.getMidY()));
}

Vec2 PageTest::pagePoint(Vec2 inPage) const { return page->convertToWorldSpace(inPage); }

std::size_t PageTest::played(const std::string& file) const {
    std::size_t count = 0;
    for (const auto& call : audio->calls())
        if (call.op == "playEffect" && call.file == file) ++count;
    return count;
}

std::size_t PageTest::calls(const std::string& op) const {
    std::size_t count = 0;
    for (const auto& call : audio->calls())
        if (call.op == op) ++count;
    return count;
}

std::vector<std::string> PageTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& call : audio->calls())
        if (call.op == "playEffect") files.push_back(call.file);
    return files;
}

std::vector<std::string> PageTest::screensSent() const {
    std::vector<std::string> names;
    for (const auto& call : host->callsOf("sendScreen")) names.push_back(call.args.empty() ? "" : call.args[0]);
    return names;
}

bool PageTest::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = now() + seconds;
    while (now() < end + 1e-9) {
        if (done()) return true;
        step();
    }
    return done();
}

void PageTest::finishTransition() {
    step();
    stepUntil([] { return dynamic_cast<engine::TransitionScene*>(Director::getInstance()->getRunningScene()) == nullptr; },
              5.0);
}

std::size_t PageTest::transitions() const {
    std::size_t count = 0;
    for (const std::string& name : scenesEntered)
        if (name == "TransitionRoundFade") ++count;
    return count;
}
