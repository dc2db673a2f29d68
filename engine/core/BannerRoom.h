#pragma once
#include <functional>

namespace engine {

class Scene;

// The room the host's banner leaves for the game: scenes are squashed vertically to the
// share of the screen height that remains. Once installed, every scene replacement of the
// director applies it (both steps of a transition go through the replacement too): the
// outgoing scene stops its actions and gets its full height back, the incoming one gets the
// ratio in force.
class BannerRoom {
public:
    static constexpr double kSquashSeconds = 0.5;

    // `ratioInForce` reads the vertical room factor at each replacement (the book keeps it in
    // the store). Replaces any earlier installation.
    static void install(std::function<float()> ratioInForce);
    static void applyToReplacement(Scene* outgoing, Scene* incoming, float ratio);
    // Anchors the scene at the edge away from the banner and, unless its y scale already is
    // `ratio`, squashes it from full height to `ratio` over kSquashSeconds. True when it did.
    static bool squash(Scene& scene, float ratio, bool bannerAtBottom);
};

}  // namespace engine
