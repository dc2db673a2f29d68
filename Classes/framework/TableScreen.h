#pragma once
// A screen that reads like its tables: its nodes are made from layout rows (or kept by name
// as they are made), its taps are ordered groups of rules, and it finds both again by name.
// The pages, the home screen and the language popup are table screens.
//
//     placeRows({LayoutRow::sprite("cloud", "img_Cloud.png", S(-500, 685), 1), ...});
//     addTaps(TapChain::firstMatch({...}));   // tried in the order they are added
//
// Touches: every touch is claimed and offered to the tap groups in order, until a rule that
// ends the touch (TapRule::endsTouch) answers.
//
// A name is the screen's own: looking up one that no row or keep() ever gave is the
// programmer's mistake and asserts; a row whose node could not be made (a missing file) is
// known by name and found as null.
#include <cassert>
#include <map>
#include <string>
#include <vector>

#include "ScreenLayer.h"
#include "TapChain.h"

class LayoutRow;

namespace engine {
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class TableScreen : public ScreenLayer {
public:
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    // A node by its row's name; null when there is none.
    engine::Node* node(const std::string& name) const;
    template <typename NodeType>
    NodeType* nodeAs(const std::string& name) const {
        return dynamic_cast<NodeType*>(node(name));
    }
    // Nodes the screen built itself: the name must be one of its rows.
    engine::Sprite* sprite(const std::string& name) const;
    engine::SkeletonAnimation* skeleton(const std::string& name) const;
    // The tap groups in the order they are tried (touches in the screen's touch space).
    const std::vector<TapChain>& getTaps() const { return taps_; }

protected:
    using ScreenLayer::ScreenLayer;

    // Walks a layout table in creation order; each node is kept under its row's name. The
    // nodes hang under `parent` (the screen itself unless given), rows marked onScreen() under
    // the screen.
    void placeRows(const std::vector<LayoutRow>& rows, engine::Node* parent = nullptr);
    engine::Node* placeRow(const LayoutRow& row, engine::Node* parent = nullptr);
    // Keeps a node made some other way under `name` and hands it back.
    template <typename NodeType>
    NodeType* keep(const std::string& name, NodeType* made) {
        nodes_[name] = made;
        return made;
    }
    bool knows(const std::string& name) const { return nodes_.count(name) != 0; }

    // Tap groups are tried in the order they are added.
    void addTaps(TapChain group);
    void answerTaps(const engine::Vec2& touch) const;

    template <typename NodeType>
    NodeType* built(const std::string& name) const {
        assert(knows(name) && "no row of this screen has that name");
        return nodeAs<NodeType>(name);
    }

private:
    std::map<std::string, engine::Node*> nodes_;
    std::vector<TapChain> taps_;
};
