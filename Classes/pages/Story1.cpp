/*
 * Turns one table of named rows into the page's nodes, then hangs tap rules on them. The names are
 * the link: layoutRows creates a node under a string, and the tap builders, swayingNodes and the
 * squash list ask for it by the same string, so a rename has to reach all of them. A tap goes
 * through the chain to a rule; in the builders here its response plays a sound, hides the marker
 * and reveals the visitor. These rules keep no busy flag: the nodes' own visibility and running
 * actions serve as one.
 */
#include "Story1.h"

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "LayoutRow.h"
#include "ScreenActions.h"
#include "Toolkit.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Shared by both squirrels and the ant, so a name added here has to exist in all three skeletons.
const std::vector<std::string> kSquirrelTaps = {"Tap_1", "Tap_2", "Tap_3", "Tap_4"};
// Serves as fade-in and as fade-out, so it counts twice in a visit. The ladybug takes 1 + 1.5 + 1
// = 3.5 s, exactly the time its marker is hidden; a fade of 1.5 would make 4.5 s, and the marker
// would be back before the ladybug had gone.
constexpr float kVisitorFade = 1.0f;

// ---- the page's tap targets, one builder each

TapRule ladybugTap(Story1& page) {
    // Looked up once, while the chain is being built, and captured as plain pointers. The rows
    // must already be placed by then, and the nodes must live as long as the page can be tapped.
    engine::Node* marker = page.node("marker 4");
    engine::Node* ladybug = page.node("ladybug");
    return TapRule::onMarker("ladybug", marker, [marker, ladybug](const Vec2&) {
        playEffect("Ant_Tap_1.mp3");
        marker->runAction(ScreenActions::markerHideFor(3.5f));
        ladybug->runAction(ScreenActions::revealFor(kVisitorFade, 1.5f, kVisitorFade));
    });
}

TapRule antTap(Story1& page) {
    engine::Node* marker = page.node("marker 2");
    AnimationMaster* ant = page.controller("ant");
    return TapRule::onMarker("ant", marker, [marker, ant](const Vec2&) {
        playEffect("Ant_Tap_1.mp3");
        marker->runAction(ScreenActions::markerHideFor(3.5f));
        ant->runAction(ScreenActions::revealFor(kVisitorFade, 1.5f, kVisitorFade));
        ant->TappedAnimaiton();
    });
}

// Refused while the honey bee of the last tap is still out.
TapRule beeTap(Story1& page) {
    engine::Node* marker = page.node("marker 5");
    engine::Node* bee = page.node("bee");
    engine::Node* honeyBee = page.node("honey bee");
    // Marker and honey bee are both due back at 3.5 s (1 + 1.5 + 1 for the bee's reveal), so the
    // marker alone could be ready a moment before the honey bee is hidden again. The second
    // condition closes that gap.
    return {"bee", TapRule::inBox(marker), TapRule::allOf({TapRule::idleAndVisible(marker), TapRule::hidden(honeyBee)}),
            [marker, bee, honeyBee](const Vec2&) {
                playEffect("Fly ( 8 time reapeat ).mp3");
                marker->runAction(ScreenActions::markerHideFor(3.5f));
                bee->runAction(ScreenActions::revealFor(kVisitorFade, 1.2f, kVisitorFade));
                honeyBee->runAction(ScreenActions::revealFor(kVisitorFade, 1.5f, kVisitorFade));
            }};
}

// The marker stays away a second longer than the rabbit (4.5 s).
TapRule rabbitTap(Story1& page) {
    engine::Node* marker = page.node("marker 3");
    engine::Node* hole = page.node("rabbit hole");
    engine::Node* rim = page.node("hole rim");
    AnimationMaster* rabbit = page.controller("rabbit");
    return TapRule::onMarker("rabbit", marker, [marker, hole, rim, rabbit](const Vec2&) {
        playEffect("Rebbit_Tap.mp3");
        // The hole and the rim are given 3.5 + 1.5 = 5 s but the marker returns after 4.5 s, so a
        // quick second tap can find their old actions still running. Stopping them first keeps two
        // sequences from driving one node.
        hole->stopAllActions();
        rim->stopAllActions();
        marker->runAction(ScreenActions::markerHideFor(4.5f));
        hole->runAction(ScreenActions::showThenHideFading(3.5f, 1.5f));
        rim->runAction(ScreenActions::showThenHideFading(3.5f, 1.5f));
        rabbit->runAction(ScreenActions::revealFor(kVisitorFade, 1.5f, kVisitorFade));
        rabbit->TappedAnimaiton();
    });
}

// Marker 1 stays parked: its visibility is the flower's second guard, and a tap hides it for 3 s.
TapRule behindMarker(TapRule flower, engine::Node* marker) {
    flower.guard = TapRule::allOf({flower.guard, TapRule::visible(marker)});
    // The init-capture copies the old response before the member is overwritten. Reading
    // flower.respond inside the lambda instead would not reach the flower's own response, which
    // has to run here before the marker is hidden.
    flower.respond = [respond = flower.respond, marker](const Vec2& touch) {
        respond(touch);
        marker->runAction(ScreenActions::markerHideFor(3.0f));
    };
    return flower;
}

// ---- the layout tables, in creation order

std::vector<LayoutRow> layoutRows() {
    const engine::Size window = windowSize();
    const float i5 = float(I5_Width);
    // A positive y step despite its name: the flowers subtract it and move down, while the tree
    // and the hanging leaves add it and move up. With i5 at 10 the step is 30, so flower 0 sits 30
    // lower and the big tree 30 higher.
    const Vec2 belowBy3 = Vec2(0, 3 * i5);
    const float meanScale = meanLayoutScale();
    const Vec2 bottom(0.5f, 0);
    // Rows of equal z draw in creation order, so moving a row can change what covers what. The
    // rabbit depends on it: the rim (z 1) comes first, the rabbit (z 1, created later) covers it,
    // and the hole (z 3) covers the rabbit.
    return {
        LayoutRow::background("sky", "phase1_Sky.png"),
        LayoutRow::particle("sky sparkle", "SkyParticle.plist", {window.width / 2, window.height}, 0).layoutScaled(),
        LayoutRow::sprite("upper background one", "Phase1_bg_upper_part_one.png", S(385, 311), 1),
        LayoutRow::sprite("background leaves", "img_bg_Leaves.png", S(386, 190) + Vec2(0, 2 * i5), 1).anchor(bottom),
        LayoutRow::sprite("upper background", "Phase1_bg_upper_part.png", S(385, 180), 1),
        LayoutRow::controller("sun", "Sun.json", "Sun.atlas", S(162, 670) + Vec2(0, float(1.3 * I5_Width)), 0.7f, 0.7f,
                              "Ideal", 1)
            .replaceIdle({"Lookaround", "Ideal"}),
        LayoutRow::sprite("cloud", "img_Cloud.png", S(-500, 685), 1),
        LayoutRow::sprite("flower 0", "Flower_0.png", S(60, -15) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 1", "Flower_1.png", S(688, -27) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 2", "Flower_2.png", S(257, -8) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 3", "Flower_3.png", S(624, -4) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 4", "Flower_4.png", S(624, 14) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("flower 5", "Flower_5.png", S(728, 14) - belowBy3, 1).anchor(bottom),
        LayoutRow::sprite("honey bee", "img_Honey-bee.png", S(605, 850), 4).anchor({0.5f, 1}).hidden().opacity(0),
        LayoutRow::sprite("ladybug", "img_ladybug.png", S(715, 365), 5).hidden().opacity(0),
        LayoutRow::controller("tree squirrel", "phase1_tree_squirrel.json", "phase1_tree_squirrel.atlas", S(620, 250),
                              0.7f, 0.7f, "Idle", 1)
            .idle({"Idle", "Idle_EB", "Lookaround", "Look_Sun"})
            .taps(kSquirrelTaps)
            .voice("Story1_"),
        // Hidden, but its box is still where the leaves fall from.
        LayoutRow::sprite("big tree", "img_bigTree.png", S(545, 300) + belowBy3, 1).anchor(bottom).hidden(),
        LayoutRow::sprite("mushroom 1", "Mushrooom.png", S(699, 276), 1).anchor(bottom),
        LayoutRow::sprite("mushroom 2", "Mushrooom.png", S(765, 260), 1)
            .scale(-layoutScaleX(), layoutScaleY())
            .anchor(bottom),
        LayoutRow::sprite("hanging leaves", "img_leaves_1.png", S(-64, 1196) + belowBy3, 1).anchor({0.5f, 1}),
        LayoutRow::sprite("wind wheel stand", "img_wind_0.png", S(145, 482), 1),
        LayoutRow::sprite("wind wheel", "img_wind_1.png", S(145, 520), 1),
        LayoutRow::sprite("figure", "img_men_1.png", S(52, 308), 1).anchor(bottom),
        LayoutRow::sprite("rabbit hole", "img_holl.png", S(626, 140), 3)
            .scale(1.2f * layoutScaleX(), 2 * layoutScaleY())
            .opacity(0),
        LayoutRow::sprite("hole rim", "img_holl_sec_part.png", S(640, 170), 1)
            .scale(1.2f * layoutScaleX(), 2 * layoutScaleY())
            .opacity(0),
        LayoutRow::sprite("stone", "img_Stone.png", S(83, 145), 1),
        LayoutRow::controller("spider", "Spider.json", "Spider.atlas", S(52, 763) + belowBy3, 1, 1, "Idle", 1)
            .idle({"Idle", "Idle_2"})
            .voice("Story1_")
            .hidden(),
        LayoutRow::controller("ant", "Ant.json", "Ant.atlas", S(92, 165), -0.3f, 0.3f, "Idle", 1)
            .idle({"Idle_Down", "Idle", "Idle_EB", "Idle_Up"})
            .taps(kSquirrelTaps)
            .opacity(0)
            .hidden()
            .voice("Ant_"),
        LayoutRow::controller("rabbit", "Rabbit.json", "Rabbit.atlas", S(639, 130), 0.2f, 0.2f, "Idle", 1)
            .idle({"HI", "Idle", "Idle_EB", "Random"})
            .taps({"Tap"})
            .hidden()
            .voice("Rebbit_"),
        LayoutRow::controller("bee", "Bee.json", "Bee.atlas", S(611, 725), 0.2f, 0.2f, "Idle", 5)
            .idle({"Idle", "Idle_EB"})
            .hidden(),
        LayoutRow::controller("mother squirrel", "Squirrel 1_ Animation.json", "Squirrel 1_ Animation.atlas",
                              S(443, 50), -0.9f, 0.9f, "Idle", 2)
            .idle({"Idle", "Idle_EB", "Lookaround"})
            .taps(kSquirrelTaps)
            .voice("Story2_1_"),
        LayoutRow::sprite("squirrel shadow", "Common_Shadow.png", S(430, 90), 1).scale(1.7f * meanScale),
        // Marker 1 stays parked: only its visibility counts, as the flower's second guard.
        LayoutRow::marker("marker 1", LayoutRow::kParked, 2), LayoutRow::marker("marker 2", S(91, 184), 2),  // ant
        LayoutRow::marker("marker 3", S(650, 190), 2),                                                       // rabbit
        LayoutRow::marker("marker 4", S(707, 354), 2),                                                       // ladybug
        LayoutRow::marker("marker 5", S(607, 762), 2),                                                       // bee
        LayoutRow::marker("marker 6", S(76, 750), 2),                                                        // spider
    };
}

}  // namespace

Story1::Story1() : ControllerPage(1, {-0.7f, 0.7f}, {"mother squirrel", "tree squirrel"}) {}

void Story1::buildPicture() {
    Play_area();
    const engine::Size window = windowSize();
    placeRow(LayoutRow::particle("falling leaves", "LeafTree.plist", {550, window.height - 300}, 0)
                 .layoutScaled()
                 .stopped());
    // Comes last because the builders look up their nodes at once, not at the first tap.
    addChain();
}

void Story1::Play_area() {
    placeRows(layoutRows());
    scheduleResetData(kVoiceWindowOnEntry);
    // Finds its nodes by name, so it has to follow placeRows.
    squashForTallLayout({{"sky", 1.25f}, {"upper background one", 2}, {"upper background", 2}});
    Ideal_effect();
}

std::vector<std::string> Story1::swayingNodes() const {
    // The big tree is left out because startOtherAmbientMotion gives it a sway of its own; listing
    // it here too would put two sways on one node.
    return {"flower 0",   "flower 1",   "flower 2",       "flower 3", "flower 4",
            "mushroom 1", "mushroom 2", "hanging leaves", "figure",   "honey bee"};
}

void Story1::startOtherAmbientMotion() {
    sprite("big tree")->runAction(ScreenActions::sway(-0.2f, 0.2f, kSwaySeconds));
    // The cloud is placed at x -500, so its first trip covers 1700 design units in 20 s, 85 a
    // second. From the return point at -100 it is 1300 units, 65 a second.
    sprite("cloud")->runAction(ScreenActions::drift(S(1200, 685), 20, S(-100, 685), 0.001f));
}

void Story1::addChain() {
    // Order is priority: where boxes overlap, the earlier rule gets the touch. The big tree stands
    // last, so it cannot take touches from the visitors and squirrels listed before it.
    addTaps(TapChain::firstMatch({
        ladybugTap(*this),
        antTap(*this),
        beeTap(*this),
        rabbitTap(*this),
        squirrelTap("tree squirrel", S(550, 531, 150, 100)),
        squirrelTap("mother squirrel", S(229, 238, 298, 100)),
        spiderTap("marker 6"),
        windWheelTap(),
        behindMarker(flowerTap(3.0, 2.0f), node("marker 1")),
        bigTreeTap(),
    }));
}
