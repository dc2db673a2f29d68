/*
 * Turns layout rows into named nodes and passes each touch to the tap groups. placeRow stores what
 * a row made, and node, sprite and skeleton read it back, so a row must be placed before a rule or
 * action looks it up.
 */
#include "TableScreen.h"

#include <utility>

#include "LayoutRow.h"
#include "engine/core/SceneGraph.h"
#include "engine/skeleton/Skeletons.h"

bool TableScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    answerTaps(touchPointOf(touch));
    return true;
}

engine::Node* TableScreen::node(const std::string& name) const {
    const auto found = nodes_.find(name);
    return found == nodes_.end() ? nullptr : found->second;
}

engine::Sprite* TableScreen::sprite(const std::string& name) const { return built<engine::Sprite>(name); }

engine::SkeletonAnimation* TableScreen::skeleton(const std::string& name) const {
    return built<engine::SkeletonAnimation>(name);
}

void TableScreen::placeRows(const std::vector<LayoutRow>& rows, engine::Node* parent) {
    for (const LayoutRow& row : rows) placeRow(row, parent);
}

engine::Node* TableScreen::placeRow(const LayoutRow& row, engine::Node* parent) {
    engine::Node* under = parent && !row.isOnScreen() ? parent : this;
    // A null result is stored too, which lets knows() tell a failed row from an unknown name. A
    // repeated name replaces the earlier entry.
    return keep(row.name(), row.createIn(under));
}

void TableScreen::addTaps(TapChain group) { taps_.push_back(std::move(group)); }

void TableScreen::answerTaps(const engine::Vec2& touch) const {
    // A plain Answered does not stop the walk; later groups still see the touch.
    for (const TapChain& group : taps_)
        if (group.answer(touch) == TapChain::Outcome::EndsTouch) return;
}
