#include "Story5.h"

#include "AppGlobals.h"
#include "Toolkit.h"

using engine::Vec2;

namespace {

// Markers this page makes but never uses wait off the page here.
constexpr Vec2 kUnusedMarker(4545, 45454);
constexpr int kMarkerZ = 2;

}  // namespace

Story5::Story5() : GardenPage(5, pageFiveGarden()) {}

GardenVariant Story5::pageFiveGarden() {
    GardenVariant garden;
    garden.snakePolePosition = S(84, -100);
    garden.snakePosition = S(70, -126);
    // The rim has no place on this page: far outside it, never seen.
    garden.snakeUpperPosition = {37600000, 511};
    garden.pigeonScaleX = -0.4f;
    garden.pigeonScaleY = float(0.4 * double(BtnScaleY));
    garden.squirrelPosition = S(601, 113);
    garden.squirrelScaleX = 1.1f;
    garden.squirrelScaleY = 1.0f;
    garden.squirrelFirstAnimation = "Lipsing";
    garden.squirrelEntryVoice = kEntryVoice;
    garden.chatter = {"Story1_%s.mp3", true, true, "Idle"};
    garden.markers = markerRows();
    garden.snakeMarker = "marker 6";
    garden.spiderMarker = "marker 5";
    garden.pigeonMarker = "marker 1";
    garden.tallLayoutTreeScaleY = 1.25f;
    garden.tallLayoutSnakeScaleY = float(0.35 * double(BtnScaleY));
    return garden;
}

// Six markers in order; only those by the pigeon, the spider and the snake are placed.
std::vector<LayoutRow> Story5::markerRows() {
    return {
        LayoutRow::marker("marker 1", {715, 719}, kMarkerZ),  // pigeon
        LayoutRow::marker("marker 2", kUnusedMarker, kMarkerZ),
        LayoutRow::marker("marker 3", kUnusedMarker, kMarkerZ),
        LayoutRow::marker("marker 4", kUnusedMarker, kMarkerZ),
        LayoutRow::marker("marker 5", S(88, 735), kMarkerZ),  // spider
        LayoutRow::marker("marker 6", S(88, -58), kMarkerZ),  // snake
    };
}
