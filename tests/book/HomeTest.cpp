/*
 * Enters the home screen for a test and turns its nodes and pictures into window points that can
 * be tapped. enterHome notes the entry time and sets the home pointer; the timing helpers measure
 * from that time, and tapPicture and homeSprite work through that pointer. Sprites are found by
 * walking the node tree and comparing picture file names. The sound and host queries only read the
 * calls recorded so far, so they count from the start of the recording unless a test clears it.
 */
#include "HomeTest.h"

#include <algorithm>
#include <cmath>

#include "AppGlobals.h"
#include "Mainscreen.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

void HomeTest::SetUp() {
    BookTest::SetUp();
    // What the launch fixes for every device.
    isIphone5 = true;
    I5_Width = 44;
    BtnScaleY = 0.8f;
}

Mainscreen* HomeTest::enterHome() {
    engine::Scene* scene = Mainscreen::createScene();
    entryTime_ = now();
    runScene(scene);
    home = runningHome();
    return home;
}

Mainscreen* HomeTest::runningHome() const {
    engine::Scene* scene = runningScene();
    // Checked before front(), which is undefined on an empty list. Only the first child is tried,
    // so a scene whose first child is another layer gives null.
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Mainscreen*>(scene->getChildren().front());
}

double HomeTest::secondsSinceEntry() const { return now() - entryTime_; }

// The small slack absorbs rounding in the clock: at 4.9999999 s a target of 5 counts as reached,
// and no extra frame is stepped.
void HomeTest::stepToSecondsAfterEntry(double seconds) {
    while (secondsSinceEntry() < seconds - 1e-6) step();
}

Vec2 HomeTest::windowPointIn(const Node* space, Vec2 point) { return space->convertToWorldSpace(point); }

Rect HomeTest::windowBoxOf(const Node* node) {
    // A bounding box is given in the parent's space, so the parent's transform is applied, not the
    // node's own. The node must therefore have a parent.
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}

Vec2 HomeTest::windowPointOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    return windowPointIn(node->getParent(), {box.getMidX(), box.getMidY()});
}

void HomeTest::tapNode(const Node* node) { tap(windowPointOf(node)); }

void HomeTest::tapPicture(Vec2 point) { tap(windowPointIn(home->getPictureLayer(), point)); }

// Depth first, with a node listed before its children, so findSprite returns the first match in
// tree order. A null root gives an empty list.
std::vector<engine::Sprite*> HomeTest::findSprites(Node* root, const std::string& file) {
    std::vector<engine::Sprite*> found;
    if (!root) return found;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(root); sprite && sprite->getFileName() == file)
        found.push_back(sprite);
    for (Node* child : root->getChildren()) {
        const auto below = findSprites(child, file);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

engine::Sprite* HomeTest::findSprite(Node* root, const std::string& file) {
    const auto found = findSprites(root, file);
    return found.empty() ? nullptr : found.front();
}

engine::Sprite* HomeTest::homeSprite(const std::string& file) const { return findSprite(home, file); }

int HomeTest::effectsPlayed(const std::string& file) const {
    return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(), [&](const auto& call) {
        return call.op == "playEffect" && call.file == file;
    }));
}

int HomeTest::musicStarted(const std::string& file) const {
    return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(), [&](const auto& call) {
        return call.op == "playBackgroundMusic" && call.file == file;
    }));
}

float HomeTest::lastVolume(const std::string& op) const {
    // Each match overwrites the one before it, so the last call wins.
    float value = -1;
    for (const auto& call : audio->calls())
        if (call.op == op) value = call.value;
    return value;
}

std::size_t HomeTest::hostCalls(const std::string& method) const { return host->callsOf(method).size(); }
