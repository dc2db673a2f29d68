/*
 * Describes one node of a page as plain data and builds it on request. A static function fixes the
 * kind and its required values, and chained setters record the optional ones; none of them touches
 * a scene. createIn then makes the node with the helper for its kind, names it and applies what
 * was recorded. It leaves the row unchanged, so the same row can build a node again for another
 * page. Controller rows also need a factory installed before createIn runs.
 */
#include "LayoutRow.h"

#include <utility>

#include "Toolkit.h"
#include "engine/base/Base.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"
#include "engine/skeleton/Skeletons.h"

using engine::Node;
using engine::Vec2;

namespace {
// Pages play on this track only.
constexpr int kTrack = 1;

// The slot is created on first use, so a factory can be installed even during static
// initialisation of another source file. There is one slot for the whole program, and a later
// install replaces the earlier one.
LayoutRow::ControllerFactory& installedControllerFactory() {
    static LayoutRow::ControllerFactory factory = nullptr;
    return factory;
}
}  // namespace

void LayoutRow::installControllerFactory(ControllerFactory factory) { installedControllerFactory() = factory; }

LayoutRow::LayoutRow(Kind kind, std::string name, std::string file, Vec2 position, int z)
    : kind_(kind), name_(std::move(name)), file_(std::move(file)), position_(position), z_(z) {}

LayoutRow LayoutRow::sprite(std::string name, std::string file, Vec2 position, int z) {
    return LayoutRow(Kind::Sprite, std::move(name), std::move(file), position, z);
}

// The position and z given here are fillers: make passes neither on for a background.
LayoutRow LayoutRow::background(std::string name, std::string file) {
    return LayoutRow(Kind::Background, std::move(name), std::move(file), Vec2(), 0);
}

LayoutRow LayoutRow::skeleton(std::string name, std::string json, std::string atlas, float scale, Vec2 position,
                              int z) {
    // The json path travels in the general file field. skeletonScale_ goes to the creation helper
    // and is kept apart from scale(), which is applied to the finished node.
    LayoutRow row(Kind::Skeleton, std::move(name), std::move(json), position, z);
    row.atlas_ = std::move(atlas);
    row.skeletonScale_ = scale;
    return row;
}

LayoutRow LayoutRow::controller(std::string name, std::string json, std::string atlas, Vec2 position, float scaleX,
                                float scaleY, std::string firstAnimation, int z) {
    // The file field stays empty because the factory receives only controller_; that is why
    // position and z are copied into it as well.
    LayoutRow row(Kind::Controller, std::move(name), "", position, z);
    row.controller_.json = std::move(json);
    row.controller_.atlas = std::move(atlas);
    row.controller_.position = position;
    row.controller_.scale = Vec2(scaleX, scaleY);
    row.controller_.firstAnimation = std::move(firstAnimation);
    row.controller_.z = z;
    return row;
}

LayoutRow LayoutRow::particle(std::string name, std::string plist, Vec2 position, int z) {
    return LayoutRow(Kind::Particle, std::move(name), std::move(plist), position, z);
}

LayoutRow LayoutRow::marker(std::string name, Vec2 position, int z) {
    // A marker is an ordinary sprite row with a fixed picture, so every sprite setting works on it
    // too.
    return LayoutRow(Kind::Sprite, std::move(name), kMarkerFile, position, z);
}

LayoutRow& LayoutRow::anchor(Vec2 anchorPoint) {
    anchor_ = anchorPoint;
    return *this;
}

LayoutRow& LayoutRow::scale(float uniform) { return scale(uniform, uniform); }

LayoutRow& LayoutRow::scale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    return *this;
}

// Sets one axis and leaves the other as it was: scale(2, 3) followed by scaleX(1) gives 1 by 3,
// while scaleX alone keeps the node's own y scale.
LayoutRow& LayoutRow::scaleX(float x) {
    scaleX_ = x;
    return *this;
}

LayoutRow& LayoutRow::scaleY(float y) {
    scaleY_ = y;
    return *this;
}

LayoutRow& LayoutRow::rotation(float degrees) {
    rotation_ = degrees;
    return *this;
}

LayoutRow& LayoutRow::layoutScaled() {
    layoutScaled_ = true;
    return *this;
}

LayoutRow& LayoutRow::opacity(std::uint8_t value) {
    opacity_ = value;
    return *this;
}

LayoutRow& LayoutRow::hidden() {
    hidden_ = true;
    return *this;
}

LayoutRow& LayoutRow::flippedX() {
    flippedX_ = true;
    return *this;
}

LayoutRow& LayoutRow::tag(int value) {
    tag_ = value;
    return *this;
}

// Only skeleton rows read the animation; on other kinds the call has no effect.
LayoutRow& LayoutRow::play(std::string animation, bool loop) {
    animation_ = std::move(animation);
    loop_ = loop;
    return *this;
}

// Shares its list with replaceIdle, so the later of the two calls decides both the animations and
// the replacesIdle flag the factory sees.
LayoutRow& LayoutRow::idle(std::vector<std::string> animations) {
    controller_.idle = std::move(animations);
    controller_.replacesIdle = false;
    return *this;
}

LayoutRow& LayoutRow::replaceIdle(std::vector<std::string> animations) {
    controller_.idle = std::move(animations);
    controller_.replacesIdle = true;
    return *this;
}

// Like idle and voice, this fills controller_, which only a controller row hands on.
LayoutRow& LayoutRow::taps(std::vector<std::string> animations) {
    controller_.taps = std::move(animations);
    return *this;
}

LayoutRow& LayoutRow::voice(std::string prefix) {
    controller_.voicePrefix = std::move(prefix);
    return *this;
}

// Read only when a particle row is made.
LayoutRow& LayoutRow::stopped() {
    stopped_ = true;
    return *this;
}

LayoutRow& LayoutRow::onScreen() {
    onScreen_ = true;
    return *this;
}

// Gives null when no node could be made, such as a controller row without a factory, and the name
// and settings are then skipped. Callers must expect that.
Node* LayoutRow::createIn(Node* page) const {
    Node* node = make(page);
    if (!node) return nullptr;
    node->setName(name_);
    applySetUp(node);
    return node;
}

Node* LayoutRow::make(Node* page) const {
    switch (kind_) {
        case Kind::Sprite: return createSprite(page, file_, position_, z_);
        case Kind::Background: return createBackground(page, file_, nullptr);
        case Kind::Skeleton: return createSkeletonAnimation(page, file_, atlas_, skeletonScale_, position_, z_);
        case Kind::Controller: return makeController(page);
        case Kind::Particle: return AddParticle(page, file_, position_, stopped_, false, z_);
    }
    return nullptr;
}

Node* LayoutRow::makeController(Node* page) const {
    if (ControllerFactory factory = installedControllerFactory()) return factory(page, controller_);
    // A missing factory is logged with the row's name and costs just this node.
    engine::log("no character controller is installed for the row \"%s\"", name_.c_str());
    return nullptr;
}

// Settings that were never given leave the helper's values alone. The tests ask whether a value
// was given, not whether it is non-zero, so opacity(0) and rotation(0) are still applied.
void LayoutRow::applySetUp(Node* node) const {
    if (kind_ == Kind::Skeleton) applySkeletonSetUp(node);
    if (anchor_) node->setAnchorPoint(*anchor_);
    // Comes before the single axes, which replace the layout factor and do not multiply it:
    // factors of 1.2 and 1.5 with scaleX(0.5) end as 0.5 by 1.5.
    if (layoutScaled_) node->setScale(layoutScaleX(), layoutScaleY());
    if (scaleX_) node->setScaleX(*scaleX_);
    if (scaleY_) node->setScaleY(*scaleY_);
    if (rotation_) node->setRotation(*rotation_);
    if (opacity_) node->setOpacity(*opacity_);
    if (hidden_) node->setVisible(false);
    if (tag_) node->setTag(*tag_);
    // Flipping exists for sprites, so flippedX on a node of another type is ignored.
    if (auto* picture = dynamic_cast<engine::Sprite*>(node); picture && flippedX_) picture->setFlippedX(true);
}

void LayoutRow::applySkeletonSetUp(Node* node) const {
    auto* character = dynamic_cast<engine::SkeletonAnimation*>(node);
    // Without a play() call the name is empty and the skeleton is left as its helper made it.
    if (character && !animation_.empty()) character->setAnimation(kTrack, animation_, loop_);
}
