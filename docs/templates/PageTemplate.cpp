#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "StoryN.h"
#include "Toolkit.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"

using engine::Vec2;

namespace {

// The page's own numbers, named once.
constexpr float kMarkerAway = 3.5f;
constexpr float kVisitorFade = 1.0f;

// ---- the page's tap targets, one builder each (a new target does not touch the header)

// A visitor behind its tap marker: the marker hides, the visitor fades in, holds and goes.
TapRule visitorTap(StoryN& page) {
    engine::Node* marker = page.node("marker 1");
    engine::Node* visitor = page.node("visitor");
    return TapRule::onMarker("visitor", marker, [marker, visitor](const Vec2&) {
        playEffect("Visitor_Tap.mp3");
        marker->runAction(ScreenActions::markerHideFor(kMarkerAway));
        visitor->runAction(ScreenActions::revealFor(kVisitorFade, 1.5f, kVisitorFade));
    });
}

}  // namespace

StoryN::StoryN() : StoryPage(kPageIndex) {}

void StoryN::buildPicture() {
    placeRows(layoutRows());
    sprite("cloud")->runAction(ScreenActions::drift(S(1200, 685), 20, S(-100, 685), 0.001));
    addChain();
    squashForTallLayout({{"sky", 1.25f}});
}

// Creation order is draw order within a z.
std::vector<LayoutRow> StoryN::layoutRows() const {
    return {
        LayoutRow::background("sky", "phase1_Sky.png"),
        LayoutRow::sprite("cloud", "img_Cloud.png", S(-500, 685), 1),
        LayoutRow::sprite("visitor", "img_ladybug.png", S(715, 365), 5).hidden().opacity(0),
        LayoutRow::marker("marker 1", S(707, 354), 2),
    };
}

// The first admitted rule answers the touch.
void StoryN::addChain() { addTaps(TapChain::firstMatch({visitorTap(*this)})); }
