#pragma once
// One row of a page's layout table: what to make (a sprite, the sky background, a skeleton,
// a character controller, a particle emitter or a tap marker), from which file, where, at
// which z, and its set-up. A page lists its rows in creation order and StoryPage walks them
// with one loop; each node is named after its row, so the page (and a test) finds it again.
//
//     LayoutRow::skeleton("snake", "snake.json", "snake.atlas", 0.2f, S(194, -40), 1)
//         .play("Idle", true).scaleY(BtnScaleY * 0.2f).opacity(0),
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class LayoutRow {
public:
    enum class Kind { Sprite, Background, Skeleton, Controller, Particle };

    // What a controller row asks of its character controller.
    struct ControllerSetUp {
        std::string json;
        std::string atlas;
        engine::Vec2 position;
        engine::Vec2 scale{1, 1};
        std::string firstAnimation;
        int z = 0;
        std::optional<std::vector<std::string>> idle;
        bool replacesIdle = false;
        std::optional<std::vector<std::string>> taps;
        std::optional<std::string> voicePrefix;
    };
    // The character controller is a component, above this framework: the application installs
    // the factory that makes one under `parent` (ScreenCatalog). Without one a controller row
    // makes nothing and says so in the log.
    using ControllerFactory = engine::Node* (*)(engine::Node* parent, const ControllerSetUp& setUp);
    static void installControllerFactory(ControllerFactory factory);

    // Sprites and markers that exist but must not be seen or hit wait here.
    static constexpr engine::Vec2 kParked{100000, 100000};
    static constexpr const char* kMarkerFile = "Common_Border.png";

    // createSprite: under a page it takes the layout scale.
    static LayoutRow sprite(std::string name, std::string file, engine::Vec2 position, int z = 0);
    // createBackground with no tall-screen picture: the window centre, z 0.
    static LayoutRow background(std::string name, std::string file);
    // createSkeletonAnimation: `scale` on both axes, no animation until play().
    static LayoutRow skeleton(std::string name, std::string json, std::string atlas, float scale, engine::Vec2 position,
                              int z);
    // A character controller, added at z, then set up with these arguments.
    static LayoutRow controller(std::string name, std::string json, std::string atlas, engine::Vec2 position,
                                float scaleX, float scaleY, std::string firstAnimation, int z);
    // A particle emitter from its description, running unless stopped().
    static LayoutRow particle(std::string name, std::string plist, engine::Vec2 position, int z);
    // A tap hint: "Common_Border.png", created at the parking position and moved to `position`.
    static LayoutRow marker(std::string name, engine::Vec2 position, int z);

    LayoutRow& anchor(engine::Vec2 anchorPoint);
    LayoutRow& scale(float uniform);
    LayoutRow& scale(float x, float y);
    LayoutRow& scaleX(float x);
    LayoutRow& scaleY(float y);
    LayoutRow& rotation(float degrees);
    // Particles: scaled by the layout factors.
    LayoutRow& layoutScaled();
    LayoutRow& opacity(std::uint8_t value);
    LayoutRow& hidden();
    LayoutRow& flippedX();
    LayoutRow& tag(int value);
    // Skeletons: the first animation on track 1.
    LayoutRow& play(std::string animation, bool loop);
    // Controllers: the idle list added (or replacing the first), the tap list, the voice prefix.
    LayoutRow& idle(std::vector<std::string> animations);
    LayoutRow& replaceIdle(std::vector<std::string> animations);
    LayoutRow& taps(std::vector<std::string> animations);
    LayoutRow& voice(std::string prefix);
    // Particles: stopped at once, no particles until restarted.
    LayoutRow& stopped();
    // Made under the screen itself when the table is placed under another of its nodes (the
    // home screen's picture layer), so it stays out of that node's zoom.
    LayoutRow& onScreen();

    // Makes the node under `page`, applies the set-up and names it after the row.
    engine::Node* createIn(engine::Node* page) const;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool isOnScreen() const { return onScreen_; }

private:
    LayoutRow(Kind kind, std::string name, std::string file, engine::Vec2 position, int z);

    engine::Node* make(engine::Node* page) const;
    engine::Node* makeController(engine::Node* page) const;
    void applySetUp(engine::Node* node) const;
    void applySkeletonSetUp(engine::Node* node) const;

    Kind kind_;
    std::string name_;
    std::string file_;
    std::string atlas_;
    engine::Vec2 position_;
    int z_ = 0;
    float skeletonScale_ = 1;
    ControllerSetUp controller_;
    std::optional<engine::Vec2> anchor_;
    std::optional<float> scaleX_;
    std::optional<float> scaleY_;
    std::optional<float> rotation_;
    bool layoutScaled_ = false;
    std::optional<std::uint8_t> opacity_;
    bool hidden_ = false;
    bool flippedX_ = false;
    std::optional<int> tag_;
    std::string animation_;
    bool loop_ = true;
    bool stopped_ = false;
    bool onScreen_ = false;
};
