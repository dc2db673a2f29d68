#include "Story7.h"

#include <cstdint>

#include "AppGlobals.h"
#include "ImageChange.h"
#include "LayoutRow.h"
#include "ParticleSetup.h"
#include "ScreenActions.h"
#include "Toolkit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"
#include "engine/skeleton/Skeletons.h"

using engine::DelayTime;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr int kTrack = 1;
// The squirrel only sleeps: every draw and every follow-up is "Sleeping".
const CharacterChatter::Variant kChatter = {"Story7_%s.mp3", false, false, "Sleeping"};
const std::vector<std::string> kSquirrelChatter = {"Sleeping", "Sleeping"};

// The lamp's switch has no node of its own; the area is unscaled and its edges count.
constexpr engine::Rect kLampSwitch(187, 692, 100, 60);
const char* const kTunes[] = {"Gramophone Tap 1.mp3", "Gramophone Tap 2.mp3"};
constexpr Vec2 kJackOnSpring(15, 129);
constexpr int kMusicNotesZ = 4;
constexpr float kTallBackdropScale = 1.25f;

// The jack springs out, wobbles, waits and drops back in: 1.6 s, the box's whole reaction.
engine::FiniteTimeAction* springOut() {
    return Sequence::create({DelayTime::create(0.1), ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.1, 0.9f),
                             ScaleTo::create(0.1, 1.0f), DelayTime::create(1.0), ScaleTo::create(0.1, 0.0f)});
}

// The lid opens (0.1 s, 0.2 s) and closes again (1.3 s, 1.4 s) around the spring.
engine::FiniteTimeAction* lidOpensAndCloses() {
    return Sequence::create({ImageChange::create("ph7_box_upper1.png", 0.1f),
                             ImageChange::create("ph7_box_upper2.png", 0.1f), DelayTime::create(1.0),
                             ImageChange::create("ph7_box_upper1.png", 0.1f),
                             ImageChange::create("ph7_box_close.png", 0.1f)});
}

// ---- the page's tap targets, one builder each

// The spring's own actions block the box for its 1.6 s.
TapRule boxTap(Story7& page) {
    engine::Node* spring = page.node("spring");
    engine::Sprite* lid = page.sprite("box lid");
    engine::Node* shadow = page.node("box shadow");
    return {"box", TapRule::inBox(page.node("box front")), TapRule::idle(spring), [spring, lid, shadow](const Vec2&) {
                spring->runAction(DelayTime::create(0.7));
                lid->runAction(lidOpensAndCloses());
                playEffect("Joker Tap.mp3");
                shadow->runAction(ScreenActions::showFor(1.5f));
                spring->runAction(springOut());
            }};
}

// No guard: the switch answers every tap.
TapRule lampTap(Story7& page) {
    engine::Sprite* lamp = page.sprite("lamp");
    engine::Node* dark = page.node("dark overlay");
    return {"lamp", TapRule::inRect(kLampSwitch), nullptr, [lamp, dark](const Vec2&) {
                if (lamp->getTag() == Story7::kLampOff) {
                    lamp->setTag(Story7::kLampOn);
                    playEffect("Light On.mp3");
                    lamp->setTexture("ph7_ligh2.png");
                    dark->setVisible(false);
                } else {
                    playEffect("Light Off.mp3");
                    dark->setVisible(true);
                    lamp->setTag(Story7::kLampOff);
                    lamp->setTexture("ph7_ligh1.png");
                }
            }};
}

TapRule gramophoneTap(Story7& page) {
    engine::Node* gramophone = page.node("gramophone");
    return {"gramophone", TapRule::inBox(gramophone), nullptr, [&page, gramophone](const Vec2&) {
                if (gramophone->getTag() == Story7::kGramophoneSilent) {
                    page.startGramophone();
                } else {
                    page.stopGramophone();
                }
            }};
}

// It rings twice and then holds its last pose; a delay on the clock blocks it two seconds longer.
TapRule clockTap(Story7& page) {
    auto* clock = page.nodeAs<engine::SkeletonAnimation>("clock");
    return {"clock", TapRule::inBox(clock), TapRule::idle(clock), [clock](const Vec2&) {
                clock->setAnimation(kTrack, "Alarm", false);
                clock->addAnimation(kTrack, "Alarm", false, 0);
                clock->runAction(DelayTime::create(GetAnimationDuration(clock, "Alarm") + 2.0));
                playEffect("Clock Tap.mp3");
            }};
}

// The chatter queues "Sleeping" behind the tap on the next frame.
TapRule squirrelTap(Story7& page) {
    auto* squirrel = page.nodeAs<engine::SkeletonAnimation>("squirrel");
    return {"squirrel", TapRule::inBox(squirrel), TapRule::idle(squirrel), [squirrel](const Vec2&) {
                squirrel->setAnimation(kTrack, "Tap", false);
                squirrel->runAction(DelayTime::create(GetAnimationDuration(squirrel, "Tap")));
                playEffect("Story7_Tap.mp3");
            }};
}

// ---- the layout tables, in creation order

// The room, dark at first, and the sleeping squirrel; the blanket and the squirrel sit
// I5_Height higher once the language popup has been seen.
std::vector<LayoutRow> roomRows() {
    const float i5 = float(I5_Height);
    return {
        LayoutRow::sprite("gramophone", "Ph7_music_instru.png", {569, 294}, 1).tag(Story7::kGramophoneSilent),
        LayoutRow::sprite("floor piece", "ph7_flor.png", {308, 276}, 1),
        LayoutRow::sprite("curtain", "ph7_Curtain.png", {550, 610}, 1),
        LayoutRow::sprite("bed", "ph7_bed2.png", {448, 473}, 1),
        LayoutRow::sprite("pillow", "ph7_bed_pillow.png", {343, 535}, 1),
        LayoutRow::sprite("table shadow", "ph7_table_shadow.png", {130, 376}, 1),
        LayoutRow::sprite("table", "ph7_table.png", {123, 453}, 1),
        LayoutRow::sprite("table top", "ph7_table_up.png", {124, 457}, 1),
        LayoutRow::sprite("dark overlay", "ph7_Black-bg.png", {384, 512}, 5),
        LayoutRow::sprite("see-through overlay", "ph7_transperent.png", {384, 512}, 5),
        LayoutRow::sprite("blanket", "ph7_bedup.png", {478, 459 + i5}, 1),
        LayoutRow::skeleton("squirrel", "Squirrel 5.json", "Squirrel 5.atlas", 0.6f, {432, 347 + i5}, 3)
            .play("Sleeping", true)
            .scaleY(float(0.6 * double(BtnScaleY))),
    };
}

// The clock, the lamp, and the box up to its spring (the spring waits folded at scale 0).
std::vector<LayoutRow> propRows() {
    return {
        LayoutRow::skeleton("clock", "clock.json", "clock.atlas", 0.5f, S(118, 477), 3).play("Idle", true),
        LayoutRow::sprite("lamp", "ph7_ligh1.png", {289, 656}, 3).tag(Story7::kLampOff),
        LayoutRow::sprite("box shadow", "ph7_box_shadow.png", {301, 277}, 3).hidden(),
        LayoutRow::sprite("box top", "ph7_box_up.png", {308, 328}, 3),
        LayoutRow::sprite("box lid", "ph7_box_close.png", {284, 305}, 3),
        LayoutRow::sprite("spring", "ph7_box_spring.png", {310, 270}, 3).anchor({0.5f, 0}).scale(0),
    };
}

}  // namespace

Story7::Story7() : StoryPage(7) {}

void Story7::buildPicture() {
    placeRow(LayoutRow::background("background", "ph7_bg.png"));
    // Page 0's music has run through pages 1 to 6; the bedroom is quiet. Page 0 starts it again.
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    placeRows(roomRows());
    addChatter(nodeAs<engine::SkeletonAnimation>("squirrel"), kSquirrelChatter, kChatter);
    placeRows(propRows());
    placeJack();
    // Its box is the hit area of the whole box.
    placeRow(LayoutRow::sprite("box front", "ph7_box_front.png", {310, 286}, 3));
    placeMusicNotes();
    placeCelebration();
    stretchForTallLayout();
    scheduleOnce([this](float) { particle_data(); }, kCelebrationDelay, "particle_data");
    addChain();
}

// Under the spring, so it grows and shrinks with it; not under a layer, so unscaled.
void Story7::placeJack() {
    engine::Node* spring = node("spring");
    if (!spring) return;
    jack_ = dynamic_cast<engine::Sprite*>(
        LayoutRow::sprite("jack", "ph7_box_object.png", kJackOnSpring, 3).createIn(spring));
}

// Made at z 0 and lifted to 4; no notes until the gramophone plays.
void Story7::placeMusicNotes() {
    engine::Node* notes = placeRow(LayoutRow::particle("music notes", "Dudad_music 2.plist", {540, 324}, 0).stopped());
    if (notes) notes->setLocalZOrder(kMusicNotesZ);
}

void Story7::placeCelebration() {
    celebration_ = ParticleSetup::create();
    if (celebration_) addChild(celebration_, kCelebrationZ);
}

void Story7::stretchForTallLayout() {
    squashForTallLayout({{"background", kTallBackdropScale}});
    engine::Node* overlay = node("see-through overlay");
    if (isIphone5 && overlay) overlay->setScale(kTallBackdropScale);
}

void Story7::particle_data() {
    if (celebrationShown || !celebration_) return;
    celebration_->ResetParticle(true, sprite("background")->getPosition(), 0);
    playEffect(kCelebrationSound);
    celebrationShown = true;
}

void Story7::addChain() {
    addTaps(TapChain::firstMatch({
        boxTap(*this),
        lampTap(*this),
        gramophoneTap(*this),
        clockTap(*this),
        squirrelTap(*this),
    }));
}

// Which tune plays is drawn on every start.
void Story7::startGramophone() {
    sprite("gramophone")->setTag(kGramophonePlaying);
    nodeAs<engine::ParticleSystem>("music notes")->resetSystem();
    const std::uint32_t r = (engine::arc4random() & 1u) + 1;
    gramophoneSoundId = playEffect(kTunes[r - 1], true);
}

// The notes in the air finish rising; the tune stops at once.
void Story7::stopGramophone() {
    sprite("gramophone")->setTag(Story7::kGramophoneSilent);
    nodeAs<engine::ParticleSystem>("music notes")->stopSystem();
    engine::AudioEngine::getInstance()->stopEffect(gramophoneSoundId);
}
