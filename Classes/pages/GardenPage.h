#pragma once
// The garden with the tree: a chattering squirrel, the scarecrow, four opening flowers, the
// butterfly, two clouds, three hidden animals (snake by its pole, spider, pigeon with its
// house) and the tree crown that drops leaves. Page 0 shows it as it is; page 5 shows it
// with the differences of its GardenVariant (other places and scales, a talking squirrel,
// one chatter line per visit, markers by the hidden animals).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CharacterChatter.h"
#include "LayoutRow.h"
#include "StoryPage.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

struct GardenVariant {
    engine::Vec2 snakePolePosition;
    engine::Vec2 snakePosition;
    engine::Vec2 snakeUpperPosition;
    // The pigeon after the factory's 0.28; an unset y keeps it.
    float pigeonScaleX;
    std::optional<float> pigeonScaleY;
    engine::Vec2 squirrelPosition;
    float squirrelScaleX;
    float squirrelScaleY;
    std::string squirrelFirstAnimation;
    // Played as the squirrel gets its first animation; its id is not kept.
    std::optional<std::string> squirrelEntryVoice;
    CharacterChatter::Variant chatter;
    // Marker rows (after the picture) and the marker each hidden animal hides while it is out.
    std::vector<LayoutRow> markers;
    std::optional<std::string> snakeMarker;
    std::optional<std::string> spiderMarker;
    std::optional<std::string> pigeonMarker;
    // The tall layout's vertical scales of the tree and (if set) the snake.
    float tallLayoutTreeScaleY;
    std::optional<float> tallLayoutSnakeScaleY;
};

class GardenPage : public StoryPage {
public:
    static constexpr int kTrack = 1;
    // The squirrel's weighted pool: "Idle" 4 in 14, "Idle_EB" 3, "Laugh" 2, the rest once.
    static const std::vector<std::string>& squirrelChatter();

    void butterfly_animation();
    void Snack_tap();
    void Spider_tap();
    void Pigeon_tap();

    CharacterChatter* getSquirrelChatter() const { return squirrelChatter_; }

protected:
    GardenPage(int pageIndex, GardenVariant variant);
    void buildPicture() override;

private:
    std::vector<LayoutRow> gardenRows() const;
    void startClouds();
    void addFlowerTaps();
    void addChain();
    TapRule scarecrowTap();
    TapRule squirrelTap();
    TapRule snakeTap();
    TapRule spiderTap();
    TapRule pigeonTap();
    TapRule treeCrownTap();
    void hideMarkerWhileOut(const std::optional<std::string>& marker, float hold);

    GardenVariant variant_;
    CharacterChatter* squirrelChatter_ = nullptr;
};
