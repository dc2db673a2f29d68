#pragma once
// Pages as a reader meets them: the real launch (so the layout globals are the device's),
// then a page's scene, with taps aimed at the nodes the page placed. Tap points are computed
// from the nodes' boxes and carried through the page's vertical squash into window space.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BookTest.h"
#include "StoryPage.h"
#include "engine/base/Geometry.h"

class AnimationMaster;

namespace engine {
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class PageTest : public BookTest {
public:
    // One row of a page's layout as the reader should find it.
    struct RowCase {
        const char* row;
        int z;
        bool placed;  // false: it moves from the first frame, so its place is not checked
        engine::Vec2 position;
        float scaleX;
        float scaleY;
        int opacity;
    };
    // A visitor behind its tap marker: tapped on the marker it comes out, and the marker stays
    // away (refusing taps) for `markerAway`.
    struct VisitorCase {
        const char* visitor;
        const char* marker;
        const char* sound;
        const char* alsoPlayed;  // a second sound of the same tap, or null
        const char* prop;        // what comes out with the visitor, or null
        double visitorOut;
        double markerAway;
    };
    // A case name from a row or node name: spaces become underscores.
    static std::string caseName(std::string name);

protected:
    void SetUp() override;

    // Launches, then builds the scene (after the launch has fixed the layout globals), runs
    // it and steps one frame; returns the page it holds.
    StoryPage* enter(const std::function<engine::Scene*()>& createScene);
    template <typename Page>
    Page* enterPage() {
        return static_cast<Page*>(enter([] { return Page::createScene(); }));
    }
    // Enters with a scripted random source that hands out `first`, then `then`, in order; the
    // last value repeats.
    StoryPage* enterDrawing(const std::vector<std::uint32_t>& first, const std::vector<std::uint32_t>& then,
                            const std::function<engine::Scene*()>& createScene);
    // The windmill garden's (pages 4 and 6) bee: its four points, x then y each. These park it
    // in the bottom-left corner, away from every other target.
    static const std::vector<std::uint32_t> kBeeInTheCorner;
    // The page layer of the running scene (null during a transition or on another screen).
    StoryPage* runningPage() const;

    // The page's nodes by their rows' names; null when there is none.
    engine::Node* node(const std::string& name) const;
    engine::Sprite* sprite(const std::string& name) const;
    engine::SkeletonAnimation* skeleton(const std::string& name) const;
    AnimationMaster* controller(const std::string& name) const;
    // The page's "falling leaves" emitter.
    engine::ParticleSystem* leaves() const;
    // The emitters that are the page's own children.
    std::size_t emitters() const;
    // The name of the animation on track 1; empty when there is none.
    static std::string currentName(engine::SkeletonAnimation* character);
    static std::string currentName(AnimationMaster* character);

    // The row's node stands at its z, place, scale and opacity.
    void expectStandsWhereItsRowSays(const RowCase& c) const;
    // Touches the node's centre and says whether the page answered with `sound` there and
    // then (a controller's voice line may say the same file a frame later).
    bool answersWith(const engine::Node* target, const std::string& sound);
    // The visitor comes out while its marker is away, and its marker answers again once back.
    void expectComesOutWhileItsMarkerIsAway(const VisitorCase& c);

    // Steps to `seconds` after `since`.
    void stepTo(double since, double seconds) { stepSeconds(seconds - (now() - since)); }

    // A point of `node`'s parent space (the page, for its own children) in window space.
    static engine::Vec2 toWorld(const engine::Node* node, engine::Vec2 inParent);
    // The centre of the node's bounding box, in window space.
    static engine::Vec2 centreOf(const engine::Node* node);
    // A page point (design units of the page's own space) in window space.
    engine::Vec2 pagePoint(engine::Vec2 inPage) const;
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    void tapPage(engine::Vec2 inPage) { tap(pagePoint(inPage)); }
    // Taps a page point inside `target`'s box that none of `covered` covers, nor the box of a
    // node of `chain` named before it: the targets a tap chain tries first.
    void tapClearOf(const engine::Node* target, const std::vector<engine::Rect>& covered,
                    const std::vector<std::string>& chain);

    // Calls the audio engine recorded, by operation and file.
    std::size_t played(const std::string& file) const;
    std::size_t calls(const std::string& op) const;
    std::vector<std::string> effectsPlayed() const;
    std::size_t linesStartingWith(const std::string& prefix) const;
    // The ids the audio engine gave: every start of `file`, the first one (0: none), every stop.
    std::vector<unsigned> idsOf(const std::string& file) const;
    unsigned idOfPlayed(const std::string& file) const;
    std::vector<unsigned> idsStopped() const;
    std::size_t stopsOf(unsigned id) const;
    bool stopped(unsigned id) const { return stopsOf(id) > 0; }
    std::size_t hostCalls(const std::string& method) const { return host->callsOf(method).size(); }
    std::vector<std::string> screensSent() const;
    // Steps frames until `done` holds or `seconds` pass; true when it held.
    bool stepUntil(const std::function<bool()>& done, double seconds);
    // Steps through a running transition until a page or screen is running again.
    void finishTransition();

    // What became the running scene, in order: a screen's name or the transition's.
    static std::string nameOf(engine::Scene* scene);
    std::size_t transitions() const;

    StoryPage* page = nullptr;
    std::vector<std::string> scenesEntered;
};
