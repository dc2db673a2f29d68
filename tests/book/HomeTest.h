#pragma once
// The home screen's fixture: the book's test set-up with the layout values the launch fixes,
// the home screen entered directly, and the reader's view of it: tap points computed from the
// nodes' boxes (through the picture layer and the home layer's squash into window space),
// nodes found by their pictures, and what was played and asked of the host.
#include <string>
#include <vector>

#include "BookTest.h"
#include "engine/base/Geometry.h"

class Mainscreen;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class HomeTest : public BookTest {
protected:
    void SetUp() override;

    // Builds the home screen (the moment of entry: its timers count from here) and runs it.
    Mainscreen* enterHome();
    // The home screen of the running scene, or null.
    Mainscreen* runningHome() const;
    // Steps frames until `seconds` have passed since the home screen was entered.
    void stepToSecondsAfterEntry(double seconds);
    double secondsSinceEntry() const;

    // The window point of a point in `node`'s parent's space, and of the centre of its box.
    static engine::Vec2 windowPointIn(const engine::Node* space, engine::Vec2 point);
    static engine::Vec2 windowPointOf(const engine::Node* node);
    // The node's box in window space.
    static engine::Rect windowBoxOf(const engine::Node* node);
    void tapNode(const engine::Node* node);
    // A tap at a point of the picture layer's space.
    void tapPicture(engine::Vec2 point);

    static engine::Sprite* findSprite(engine::Node* root, const std::string& file);
    static std::vector<engine::Sprite*> findSprites(engine::Node* root, const std::string& file);
    engine::Sprite* homeSprite(const std::string& file) const;

    int effectsPlayed(const std::string& file) const;
    int musicStarted(const std::string& file) const;
    // The value the last call of `op` set; -1 when there was none.
    float lastVolume(const std::string& op) const;
    std::size_t hostCalls(const std::string& method) const;

    Mainscreen* home = nullptr;

private:
    double entryTime_ = 0;
};
