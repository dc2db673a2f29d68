/*
 * Enters a page, taps its nodes, steps time and reports what came of it. SetUp ties the audio
 * clock to the director and logs scene changes; enter launches the app, runs a scene and keeps its
 * page in `page`, which the node lookups and page taps go through, so a page has to be entered
 * first. Taps start from a node's box in its parent's space and end in window space. The counting
 * helpers scan the recorded audio and host calls, so they give totals over the log, not changes
 * since the last step.
 */
#include "PageTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AnimationMaster.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionScene.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/TrackEntry.h"

using engine::Director;
using engine::Vec2;

void PageTest::SetUp() {
    BookTest::SetUp();
    audio->setClock([] { return Director::getInstance()->getTotalTime(); });
    Director::getInstance()->setSceneObserver([this](engine::Scene* scene) { scenesEntered.push_back(nameOf(scene)); });
}

std::string PageTest::nameOf(engine::Scene* scene) {
    // Tested first so that a transition is logged under its own name, not that of a child. The
    // cast of a null scene gives null, which the next line turns into an empty name.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getTransitionName();
    if (!scene || scene->getChildrenCount() == 0) return "";
    return scene->getChildren().front()->getName();
}

StoryPage* PageTest::enter(const std::function<engine::Scene*()>& createScene) {
    launch();
    runScene(createScene());
    page = runningPage();
    return page;
}

// Parentheses, not braces: eight draws of the value 2, one for each x and y of the four points.
const std::vector<std::uint32_t> PageTest::kBeeInTheCorner(8, 2);

StoryPage* PageTest::enterDrawing(const std::vector<std::uint32_t>& first, const std::vector<std::uint32_t>& then,
                                  const std::function<engine::Scene*()>& createScene) {
    // `first` must not be empty, as its front seeds the source. With first {5, 7} and then {9} the
    // draws are 5, 7, 9, 9 and so on.
    auto source = std::make_shared<engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{first.front()});
    for (std::size_t i = 1; i < first.size(); ++i) source->push(first[i]);
    for (std::uint32_t value : then) source->push(value);
    // enter calls this after the launch, so random draws made while launching use up none of the
    // scripted values.
    return enter([source, createScene] {
        engine::RandomSource::install(source);
        return createScene();
    });
}

engine::Node* PageTest::node(const std::string& name) const { return page->node(name); }

engine::Sprite* PageTest::sprite(const std::string& name) const { return page->nodeAs<engine::Sprite>(name); }

engine::SkeletonAnimation* PageTest::skeleton(const std::string& name) const {
    return page->nodeAs<engine::SkeletonAnimation>(name);
}

AnimationMaster* PageTest::controller(const std::string& name) const { return page->nodeAs<AnimationMaster>(name); }

engine::ParticleSystem* PageTest::leaves() const { return page->nodeAs<engine::ParticleSystem>("falling leaves"); }

std::size_t PageTest::emitters() const {
    return std::count_if(page->getChildren().begin(), page->getChildren().end(),
                         [](engine::Node* child) { return dynamic_cast<engine::ParticleSystem*>(child); });
}

std::string PageTest::caseName(std::string name) {
    // A space is not valid in a gtest parameter name: "marker 1" becomes "marker_1". Other
    // punctuation passes through unchanged.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void PageTest::expectStandsWhereItsRowSays(const RowCase& c) const {
    engine::Node* made = page->node(c.row);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLocalZOrder(), c.z);
    if (c.placed) {
        EXPECT_NEAR(made->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(made->getPositionY(), c.position.y, 1e-3);
    }
    EXPECT_NEAR(made->getScaleX(), c.scaleX, 1e-5);
    EXPECT_NEAR(made->getScaleY(), c.scaleY, 1e-5);
    EXPECT_EQ(made->getOpacity(), c.opacity);
}

std::string PageTest::currentName(engine::SkeletonAnimation* character) {
    engine::TrackEntry* entry = character->getCurrent(1);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

std::string PageTest::currentName(AnimationMaster* character) { return currentName(character->getAnimation()); }

StoryPage* PageTest::runningPage() const {
    engine::Scene* scene = runningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<StoryPage*>(scene->getChildren().front());
}

Vec2 PageTest::toWorld(const engine::Node* node, Vec2 inParent) {
    // Positions and bounding boxes are given in the parent's space, so the parent converts them;
    // the node itself would apply its own transform a second time.
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(inParent) : inParent;
}

Vec2 PageTest::centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return toWorld(node, Vec2(box.getMidX(), box.getMidY()));
}

bool PageTest::answersWith(const engine::Node* target, const std::string& sound) {
    const std::size_t before = played(sound);
    touchDown(centreOf(target));
    touchUp(centreOf(target));
    // Read before the next frame is stepped, and compared with the count from before the touch, so
    // earlier plays of the same file do not matter.
    const bool answered = played(sound) == before + 1;
    step();
    return answered;
}

// With visitorOut 3 and markerAway 5, the visitor is still seen at 2.9 and gone at 3.05, the
// marker refuses a tap at 4.9, and at 5.05 it is back and answers.
void PageTest::expectComesOutWhileItsMarkerIsAway(const VisitorCase& c) {
    engine::Node* marker = node(c.marker);
    engine::Node* visitor = node(c.visitor);
    engine::Node* prop = c.prop ? node(c.prop) : nullptr;
    // A visitor that is visible but fully transparent counts as hidden here.
    EXPECT_FALSE(visitor->isVisible() && visitor->getOpacity() > 0);
    // Taken before the tap, so the frames stepped by answersWith and below are part of the waits
    // that stepTo measures.
    const double tapped = now();

    ASSERT_TRUE(answersWith(marker, c.sound));
    if (c.alsoPlayed) {
        // A total over the log, so the case must be the first in its test to play this second
        // sound.
        EXPECT_EQ(played(c.alsoPlayed), 1u);
    }
    step();
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(visitor->isVisible());
    if (prop) {
        EXPECT_TRUE(prop->isVisible());
    }

    stepTo(tapped, c.visitorOut - 0.1);
    EXPECT_TRUE(visitor->isVisible());
    // Skipped when the two times lie close together: with 4.9 and 5, the check at 4.95 would
    // already be past the 4.9 that the next stepTo aims for.
    if (c.visitorOut + 0.05 < c.markerAway - 0.1) {  // gone before its marker is back
        stepTo(tapped, c.visitorOut + 0.05);
        EXPECT_FALSE(visitor->isVisible());
    }
    stepTo(tapped, c.markerAway - 0.1);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_FALSE(answersWith(marker, c.sound));

    stepTo(tapped, c.markerAway + 0.05);
    EXPECT_FALSE(visitor->isVisible());
    if (prop) {
        EXPECT_FALSE(prop->isVisible());
    }
    EXPECT_TRUE(marker->isVisible());
    EXPECT_TRUE(answersWith(marker, c.sound));
}

Vec2 PageTest::pagePoint(Vec2 inPage) const { return page->convertToWorldSpace(inPage); }

void PageTest::tapClearOf(const engine::Node* target, const std::vector<engine::Rect>& covered,
                          const std::vector<std::string>& chain) {
    std::vector<engine::Rect> earlier = covered;
    for (const std::string& name : chain) {
        const engine::Node* other = node(name);
        // Only names before the target block it: for the chain a, b, c and target b, just a's box
        // is added. A target that is not in the chain is blocked by all of them.
        if (other == target) break;
        earlier.push_back(other->getBoundingBox());
    }
    const engine::Rect box = target->getBoundingBox();
    // Tries a 19 by 19 grid inside the box, leaving out its edges: a box 200 wide starting at x
    // 100 is probed at 110, 120, up to 290. The first free point is tapped; with none, the test
    // fails without a tap.
    for (int i = 1; i < 20; ++i)
        for (int j = 1; j < 20; ++j) {
            const Vec2 p(box.origin.x + box.size.width * i / 20, box.origin.y + box.size.height * j / 20);
            if (std::none_of(earlier.begin(), earlier.end(), [&p](const auto& r) { return r.containsPoint(p); })) {
                tapPage(p);
                return;
            }
        }
    ADD_FAILURE() << "no free spot on " << target->getName();
}

std::size_t PageTest::played(const std::string& file) const {
    std::size_t count = 0;
    for (const auto& call : audio->calls())
        if (call.op == "playEffect" && call.file == file) ++count;
    return count;
}

std::size_t PageTest::calls(const std::string& op) const {
    std::size_t count = 0;
    for (const auto& call : audio->calls())
        if (call.op == op) ++count;
    return count;
}

std::vector<std::string> PageTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& call : audio->calls())
        if (call.op == "playEffect") files.push_back(call.file);
    return files;
}

std::size_t PageTest::linesStartingWith(const std::string& prefix) const {
    std::size_t count = 0;
    // rfind from position 0 can match only at the start, so this is a prefix test; the result adds
    // 0 or 1.
    for (const std::string& file : effectsPlayed()) count += file.rfind(prefix, 0) == 0;
    return count;
}

std::vector<unsigned> PageTest::idsOf(const std::string& file) const {
    std::vector<unsigned> ids;
    for (const auto& call : audio->calls())
        if (call.op == "playEffect" && call.file == file) ids.push_back(call.id);
    return ids;
}

unsigned PageTest::idOfPlayed(const std::string& file) const {
    const std::vector<unsigned> ids = idsOf(file);
    return ids.empty() ? 0 : ids.front();
}

std::vector<unsigned> PageTest::idsStopped() const {
    std::vector<unsigned> ids;
    for (const auto& call : audio->calls())
        if (call.op == "stopEffect") ids.push_back(call.id);
    return ids;
}

std::size_t PageTest::stopsOf(unsigned id) const {
    return std::count_if(audio->calls().begin(), audio->calls().end(),
                         [id](const auto& call) { return call.op == "stopEffect" && call.id == id; });
}

std::vector<std::string> PageTest::screensSent() const {
    std::vector<std::string> names;
    // A call without arguments keeps its place as an empty name, so the list stays in step with
    // the calls.
    for (const auto& call : host->callsOf("sendScreen")) names.push_back(call.args.empty() ? "" : call.args[0]);
    return names;
}

bool PageTest::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = now() + seconds;
    // The condition is tested before each step, so one that already holds costs no frame. The
    // small margin keeps rounding in the clock from ending the wait a frame early.
    while (now() < end + 1e-9) {
        if (done()) return true;
        step();
    }
    // Looks once more, since the last step may have brought the condition about.
    return done();
}

void PageTest::finishTransition() {
    // A scene change asked for just before may not be running yet; without this step the wait
    // below could end at once on the old scene.
    step();
    stepUntil(
        [] { return dynamic_cast<engine::TransitionScene*>(Director::getInstance()->getRunningScene()) == nullptr; },
        5.0);
}

std::size_t PageTest::transitions() const {
    std::size_t count = 0;
    for (const std::string& name : scenesEntered)
        if (name == "TransitionRoundFade") ++count;
    return count;
}
