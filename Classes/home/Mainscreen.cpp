/*
 * Builds the animated home screen and answers its taps. A table of rows becomes named nodes, most
 * of them on a picture layer that zooms in, and later steps find their nodes by those names.
 * init() starts a chain of timers: the entry effect flies the controls in and then schedules the
 * idle motions. Taps run through two rule chains into small methods, with one timed lock shared by
 * the flower, the share button and the title. The globals LanguageID, music, effects and
 * isMainScreen carry choices between screens, and the language popup is recognised by its tag.
 */
#include "Mainscreen.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "AnimationMaster.h"
#include "AppGlobals.h"
#include "GoogleAnalytics.h"
#include "HomeSharePicture.h"
#include "LanguageSelection.h"
#include "LayoutRow.h"
#include "PageCatalog.h"
#include "ParticleSetup.h"
#include "ScreenActions.h"
#include "TimedLock.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"
#include "engine/skeleton/Skeletons.h"

using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Node;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {
constexpr const char* kScreenName = "brindlewick :Mainscreen";
constexpr const char* kMusicOn = "Mainscreen_sound-on.png";
constexpr const char* kMusicOff = "Mainscreen_sound-off.png";
constexpr const char* kEffectsOn = "Mainscreen_vocal-on.png";
constexpr const char* kEffectsOff = "Mainscreen_vocal-off.png";
constexpr const char* kTitlePictureFormat = "Multi_Title_%d.png";

constexpr Vec2 kBottomCentre{0.5f, 0.0f};
constexpr Vec2 kTopCentre{0.5f, 1.0f};

// Timeline from entry.
constexpr float kZoomFrom = 2.5f;
constexpr double kZoomSeconds = 1.0;
// The entry effect starts as the one-second zoom ends; the idle motions follow at 1 + 1 = 2 s
// after entry.
constexpr float kEntryEffectDelay = 1.0f;
constexpr float kIdleDelay = 1.0f;  // after the entry effect
constexpr float kVocalDelay = 1.0f;
constexpr double kPromotionDelay = 1.0;
constexpr float kResetDataDelay = 7.0f;
// Counted from the latest tap on a squirrel, whose timer takes the place of the seven-second one
// above.
constexpr float kSquirrelVoiceSeconds = 1.2f;

// The tall layout squashes the whole screen and stretches the sky and hills back.
constexpr float kTallScreenScaleY = 0.8f;
// 0.8 × 1.25 = 1, so the sky gets its full height back; the hills end up at 0.8 × 2 = 1.6.
constexpr float kTallSkyScaleY = 1.25f;
constexpr float kTallHillsScaleY = 2.0f;

// Tap areas of the two squirrels, in the picture layer's space.
constexpr engine::Rect kSquirrelLeftArea{192, 227, 300, 100};
constexpr engine::Rect kSquirrelRightArea{456, 281, 250, 100};

constexpr float kFlowerLock = 3.0f;
constexpr float kTitleLock = 3.0f;
constexpr float kShareLock = 2.0f;
constexpr float kShareInputBlock = 3.0f;
constexpr float kShareMoreButtonDelay = 2.0f;
// Lasts through the one-second wait and the half-second fade (1.0 + 0.5), so a second tap on play
// cannot start another departure meanwhile.
constexpr float kStartInputBlock = 1.5f;
constexpr float kStartNavigateDelay = 1.0f;
constexpr float kStartFadeSeconds = 0.5f;
constexpr float kLeavesDropOffsetX = 300;
constexpr float kLeavesDropBelowTop = 200;
constexpr float kCelebrationAbovePlay = 50;

// Index 0 belongs to letter 1. The points are in the picture layer's space, and the letters are
// anchored at their bottom centre.
constexpr Vec2 kLetterPositions[Mainscreen::kTitleLetters] = {{144, 729}, {202, 770}, {264, 811}, {323, 816},
                                                              {420, 831}, {525, 795}, {595, 763}, {665, 639}};
// The order story, bedtime, little is shared with kWordTargets and with the names in
// titlePieceName(); the three lists are read with the same index and must change together.
constexpr const char* kWordFiles[Mainscreen::kTitleWords] = {"mainscreen_story.png", "Mainscreen_title_bedtime.png",
                                                             "Mainscreen_title_little.png"};
// Above the 1024 design height, so the words wait over the top edge until the entry effect slides
// them down.
constexpr Vec2 kWordsStart{394, 1100};
constexpr Vec2 kWordTargets[Mainscreen::kTitleWords] = {{394, 715}, {360, 776}, {193, 947}};
constexpr double kFirstLetterDelay = 0.5;
constexpr double kLetterStep = 0.1;

Node* skeletonOf(const AnimationMaster* character) { return character ? character->getAnimation() : nullptr; }

// With a null node the action is simply not run, so a missing picture costs its own motion and the
// rest of the entry goes on.
void runOn(Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

// Returns a std::string because the formatted text is valid only until the end of the frame.
std::string letterFile(int letter) { return getFormatedString("mainscreen_title_%d.png", letter); }

// ---- the entry table's action groups: parts run side by side, so a wait only lengthens its group

FiniteTimeAction* flyIn(Vec2 to) {
    // The move and the turn start at once and take 0.8 s; the wait stretches the group to 1.3 s
    // without delaying them. The target is in the picture layer's space, whose own scale fits it
    // to the window.
    return Spawn::create({DelayTime::create(1.3), engine::MoveTo::create(0.8, to), RotateTo::create(0.8, 0)});
}

FiniteTimeAction* slideIn(Vec2 to) { return Spawn::create({DelayTime::create(1.3), engine::MoveTo::create(0.8, to)}); }

FiniteTimeAction* growTo(double wait, float factor, double seconds) {
    return Spawn::create({DelayTime::create(wait), ScaleTo::create(seconds, factor * meanLayoutScale())});
}

// Here the wait does delay the pop, because it stands in a sequence and not beside the other
// parts.
FiniteTimeAction* popLetter(double delay) {
    return Sequence::create(
        {DelayTime::create(delay), Spawn::create({RotateTo::create(0.1, 0), ScaleTo::create(0.1, meanLayoutScale())})});
}

FiniteTimeAction* titlePictureEntry() {
    return Spawn::create({DelayTime::create(1.5), ScaleTo::create(0.5, 1.5f * meanLayoutScale()),
                          ScaleTo::create(0.5, 1.0f * meanLayoutScale())});
}

// ---- idle motions

engine::Action* sway() { return ScreenActions::sway(-1, 1, 1); }

// Each node draws its own pair of waits once, so the buttons never wobble in step.
engine::Action* wobble() {
    // The first wait is 4 to 7 s and the last 2 to 4 s. Draws of 6 and 7 give 6 & 3 = 2, so 6 s,
    // and 7 % 3 = 1, so 3 s; one round then takes 6 + 0.9 + 3 = 9.9 s. Since at least 4 s pass
    // before the first tilt, the wobble does not disturb an entry turn that is still running.
    const std::uint32_t first = engine::arc4random();
    const std::uint32_t second = engine::arc4random();
    const double before = (first & 3u) + 4;
    const double after = (second % 3u) + 2;
    return engine::RepeatForever::create(
        Sequence::create({DelayTime::create(before), RotateTo::create(0.3, -2), RotateTo::create(0.3, 2),
                          RotateTo::create(0.3, 0), DelayTime::create(after)}));
}

engine::Action* drift() { return ScreenActions::drift(Vec2(1200, 685), 20, Vec2(-100, 685), 0.001); }

// ---- tap reactions

void pulse(Node* node) {
    // The scale at the moment of the tap is both the start and the end of the pulse. At scale 1
    // and layout scale 1 the node goes to 1.1 and back within a second.
    const float x = node->getScaleX();
    const float y = node->getScaleY();
    node->runAction(Sequence::create(
        {ScaleTo::create(0.5, x + 0.1f * layoutScaleX(), y + 0.1f * layoutScaleY()), ScaleTo::create(0.5, x, y)}));
}

// An opacity of 254 is invisible and marks a switch that was just tapped.
constexpr std::uint8_t kSwitchReady = 255;
constexpr std::uint8_t kSwitchResting = 254;

bool switchReady(const Node* node) { return node->getOpacity() == kSwitchReady; }

// The opacity itself is the flag, so no separate timer or member is needed. Any other fade that
// leaves a switch below 255 would also make it refuse taps.
void debounce(Node* node) {
    node->setOpacity(kSwitchResting);
    node->runAction(
        Sequence::create({DelayTime::create(Mainscreen::kSwitchDebounce), engine::FadeTo::create(0, kSwitchReady)}));
}

// A stored setting other than 0 or 1 is left as it is (and not shown again).
bool flipSetting(int& setting) {
    if (setting != 0 && setting != 1) return false;
    setting = 1 - setting;
    return true;
}

// The guard holds the bare pointer and reads the opacity at each call, so the node has to live as
// long as the tap rules do.
TapRule::Guard ready(const Node* node) {
    return [node] { return switchReady(node); };
}

// The names of the English title's pieces: letters 1 to 8, then the three words.
std::string titlePieceName(int piece) {
    // Pieces 0 to 7 are the letters and 8 to 10 the words: 0 gives "title letter 1", 8 gives
    // "title story". There is no range check, so callers must stay within 0 to 10.
    static const char* const kWordNames[Mainscreen::kTitleWords] = {"title story", "title bedtime", "title little"};
    if (piece < Mainscreen::kTitleLetters) return "title letter " + std::to_string(piece + 1);
    return kWordNames[piece - Mainscreen::kTitleLetters];
}
}  // namespace

// Reads the global afresh on each call. Once the popup has picked a language the answer can change
// while this screen still shows the old title, so a title lookup may then find nothing.
bool Mainscreen::isEnglish() { return LanguageID == kEnglish; }

// The squirrels' tap rectangles are given in the picture layer's space; the screen itself stands
// in only when there is no such layer.
engine::Node* Mainscreen::touchSpace() {
    if (Node* layer = node("picture layer")) return layer;
    return this;
}

engine::Layer* Mainscreen::getPictureLayer() const { return nodeAs<engine::Layer>("picture layer"); }

// For English this is only the panel. The letters and words are nodes of their own, so whoever
// animates the title must also go through titlePiecesShown().
engine::Sprite* Mainscreen::getTitle() const {
    return nodeAs<engine::Sprite>(isEnglish() ? "title panel" : "title picture");
}

AnimationMaster* Mainscreen::getSpider() const { return nodeAs<AnimationMaster>("spider"); }

AnimationMaster* Mainscreen::getSquirrelLeft() const { return nodeAs<AnimationMaster>("squirrel left"); }

AnimationMaster* Mainscreen::getSquirrelRight() const { return nodeAs<AnimationMaster>("squirrel right"); }

// ---- entry

bool Mainscreen::init() {
    if (!ScreenLayer::init()) return false;
    GoogleAnalytics::sendScreen(kScreenName);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    demoClass::QELPromotion_HideMoreButton();
    // Has to be kept under its name before play_area() runs, which fetches the layer again through
    // getPictureLayer() to place the rows and start the zoom.
    engine::Layer* pictureLayer = keep("picture layer", engine::Layer::create());
    if (!pictureLayer) return false;
    pictureLayer->setScale(kZoomFrom * meanLayoutScale());
    addChild(pictureLayer);
    play_area();
    // Needs the sky node, so it follows play_area(); it also has to precede addTapGroups(), which
    // takes its guards from this lock.
    sharedLock_ = TimedLock(node("sky"));
    sharedLock_.hold(kLockedAfterEntry);
    showPromotion();
    addParticles();
    scheduleOnce([this](float) { Start_Vocal(); }, kVocalDelay, "Start_Vocal");
    // Comes after the rows are placed, because the rules take their hit nodes by pointer at this
    // moment.
    addTapGroups();
    wireListeners();
    return true;
}

void Mainscreen::play_area() {
    placeRows(layoutRows(), getPictureLayer());
    // The rows create both switches with their "on" pictures; these two calls bring picture and
    // volume in line with the stored settings.
    showMusicSetting();
    showEffectsSetting();
    getPictureLayer()->runAction(ScaleTo::create(kZoomSeconds, meanLayoutScale()));
    scheduleOnce([this](float) { UI_enter_effect(); }, kEntryEffectDelay, "UI_enter_effect");
    scheduleOnce([this](float) { reset_data(); }, kResetDataDelay, "reset_data");
    // Overwrites vertical scales that the rows have set, so it must come after placeRows().
    fitTallScreen();
}

// Under the picture layer unless a row says onScreen(); scales are factors of the mean layout
// scale.
std::vector<LayoutRow> Mainscreen::layoutRows() {
    // Moves the pieces at the edges outwards: an I5_Width of 10 would lower the flowers by 30 and
    // raise the hanging leaves by 20. With 0 the design positions hold.
    const float i5 = static_cast<float>(I5_Width);
    const float m = meanLayoutScale();
    // Many rows describe the state before the entry: scale 0, a rotation of 270 or a place beyond
    // the side edges. UI_enter_effect() brings them in by name, so a row renamed only here would
    // stay hidden or outside.
    std::vector<LayoutRow> rows = {
        LayoutRow::background("sky", "phase1_Sky.png"),
        LayoutRow::sprite("upper background one", "Phase1_bg_upper_part_one.png", {385, 311}, 1),
        LayoutRow::sprite("background leaves", "img_bg_Leaves.png", {386, 190}, 1).anchor(kBottomCentre),
        LayoutRow::sprite("upper background", "Phase1_bg_upper_part.png", {385, 180}, 1),
        LayoutRow::sprite("cloud", "img_Cloud.png", {162, 685}, 1),
        LayoutRow::sprite("flower 0", "Flower_0.png", {60, -15 - 3 * i5}, 1).anchor(kBottomCentre),
        LayoutRow::sprite("flower 1", "Flower_1.png", {688, -27 - 3 * i5}, 1).anchor(kBottomCentre),
        LayoutRow::sprite("flower 2", "Flower_2.png", {257, -8 - 3 * i5}, 1).anchor(kBottomCentre),
        LayoutRow::sprite("leaves left", "img_leaves_1.png", {-64, 1196 + 2 * i5}, 1).anchor(kTopCentre),
        LayoutRow::sprite("leaves right", "img_leaves_1.png", {766, 1196 + 2 * i5}, 1).anchor(kTopCentre).scale(-m, m),
        LayoutRow::sprite("pinwheel stand", "img_wind_0.png", {145, 482}, 1),
        LayoutRow::sprite("pinwheel", "img_wind_1.png", {145, 520}, 1),
        LayoutRow::sprite("man", "img_men_1.png", {52, 210}, 1).anchor(kBottomCentre),
        LayoutRow::sprite("house", "img_big_house.png", {701, 530}, 1).scale(1.2f * m),
        LayoutRow::sprite("door", "img_door_1.png", {699, 531}, 1).scale(1.2f * m),
        LayoutRow::sprite("title panel", "mainscreen_titlle_bg.png", {383, 855}, 1).scale(0),
    };
    appendTitleRows(rows);
    const std::vector<std::string> squirrelTaps = {"Tap_1", "Tap_2", "Tap_3", "Tap_4"};
    // The list's type spelled out: libc++ 14's string breaks the search for an insert()
    // overload that takes the rows as one row.
    rows.insert(
        rows.end(),
        std::initializer_list<LayoutRow>{
            LayoutRow::marker("spider hit area", {53, 796 + 3 * i5}, 5).hidden().onScreen(),
            LayoutRow::sprite("shadow left", "Common_Shadow.png", {265, 134}, 1).scale(0),
            LayoutRow::sprite("shadow right", "Common_Shadow.png", {527, 69}, 1).scale(0),
            LayoutRow::sprite("play button", "Mainscreen_play.png", {358, 475}, 1).anchor(kBottomCentre).scale(m, 0),
            LayoutRow::sprite("music switch", kMusicOn, {900, 600}, 1).rotation(270),
            LayoutRow::sprite("share button", "Mainscreen_share.png", {-30, 500}, 1).rotation(270),
            LayoutRow::sprite("language button", "Mainscreen_multi.png", {-30, 600}, 1).rotation(270),
            LayoutRow::sprite("sound switch", kEffectsOn, {900, 500}, 1).rotation(270),
            LayoutRow::controller("spider", "Spider.json", "Spider.atlas", {52, 863 + 3 * i5}, 0.7f, 0.7f, "Idle", 1)
                .idle({"Idle", "Idle_2"})
                .voice("Story1_")
                .onScreen(),
            LayoutRow::controller("squirrel left", "phase_1Squirrel 2.json", "phase_1Squirrel 2.atlas", {-120, 150},
                                  -0.5f, 0.5f, "Idle", 2)
                .idle({"Idle", "Idle_EB", "Laugh", "Lipsing"})
                .taps(squirrelTaps)
                .voice("Story1_"),
            LayoutRow::controller("squirrel right", "Squirrel 1_ Animation.json", "Squirrel 1_ Animation.atlas",
                                  {-128, 22}, 0.8f, 0.8f, "Idle", 2)
                .idle({"Idle", "Idle_EB", "Lookaround"})
                .taps(squirrelTaps)
                .voice("Mainscreen_1_"),
        });
    return rows;
}

// English spells the title out in letters and words; every other language has one picture.
void Mainscreen::appendTitleRows(std::vector<LayoutRow>& rows) {
    // The language index is the number in the file name: German, index 10, loads
    // "Multi_Title_10.png". English never uses this format.
    if (!isEnglish()) {
        rows.push_back(
            LayoutRow::sprite("title picture", getFormatedString(kTitlePictureFormat, LanguageID), {383, 855}, 1));
        return;
    }
    // Letters start at scale 0 and turned by -90, which popLetter() undoes. Files and names count
    // from 1, the loop from 0.
    for (int letter = 0; letter < kTitleLetters; ++letter)
        rows.push_back(LayoutRow::sprite(titlePieceName(letter), letterFile(letter + 1), kLetterPositions[letter], 1)
                           .anchor(kBottomCentre)
                           .scale(0)
                           .rotation(-90));
    for (int word = 0; word < kTitleWords; ++word)
        rows.push_back(LayoutRow::sprite(titlePieceName(kTitleLetters + word), kWordFiles[word], kWordsStart, 1));
}

// A home screen built again from the language popup shows the host's promotion at once.
void Mainscreen::showPromotion() {
    // openLanguagePopup() sets this flag, so it is already true when a pick in the popup builds
    // the home screen anew. Otherwise the promotion, hidden in init(), waits one second.
    if (isMainScreen) {
        showHostPromotion();
        return;
    }
    runAction(Sequence::create(
        {DelayTime::create(kPromotionDelay), engine::CallFunc::create([this] { showHostPromotion(); })}));
}

void Mainscreen::showHostPromotion() {
    demoClass::QELPromotion_ShowHomeScreenPopup(true);
    demoClass::QELPromotion_ShowMoreButton();
}

void Mainscreen::addParticles() {
    // Both systems hang on the screen and not on the picture layer, so the entry zoom leaves them
    // alone and they need the layout scale themselves.
    const engine::Size size = windowSize();
    engine::ParticleSystem* skyParticles = keep(
        "sky particles", AddParticle(this, "SkyParticle.plist", Vec2(size.width / 2, size.height), false, false, 0));
    skyParticles->setScale(layoutScaleX(), layoutScaleY());
    // The leaves fall only when the reader shakes a branch.
    engine::ParticleSystem* fallingLeaves = keep(
        "falling leaves", AddParticle(this, "LeafTree.plist", Vec2(size.width / 2, size.height - 20), false, false, 0));
    fallingLeaves->setScale(layoutScaleX(), layoutScaleY());
    // Stopped but kept: the system was added without removal on finish, because dropLeaves()
    // starts this same one again for each shake.
    fallingLeaves->stopSystem();
}

void Mainscreen::fitTallScreen() {
    if (!isIphone5) return;
    setScaleY(kTallScreenScaleY);
    sprite("sky")->setScaleY(kTallSkyScaleY);
    sprite("upper background one")->setScaleY(kTallHillsScaleY);
    sprite("upper background")->setScaleY(kTallHillsScaleY);
}

void Mainscreen::UI_enter_effect() {
    // The groups are matched to nodes by name when this runs, one second after entry. A null entry
    // is passed over by runOn().
    const std::pair<Node*, FiniteTimeAction*> groups[] = {
        {node("music switch"), flyIn({710, 600})},
        {node("sound switch"), flyIn({710, 500})},
        {node("share button"), flyIn({57, 500})},
        {node("language button"), flyIn({57, 600})},
        {node("play button"), growTo(1.3, 1.0f, 0.4)},
        // A controller's place is its character's: the skeleton flies in.
        {skeletonOf(getSquirrelRight()), slideIn({650, 20})},
        {skeletonOf(getSquirrelLeft()), slideIn({200, 10})},
        {node("shadow right"), growTo(2, 1.68f, 0.6)},
        {node("shadow left"), growTo(2, 1.0f, 0.6)},
    };
    for (const auto& [node, group] : groups) runOn(node, group);
    if (isEnglish())
        englishTitleEntry();
    else
        runOn(node("title picture"), titlePictureEntry());
    // By then the flights of 0.8 s are over, so the idle turns do not compete with the entry's
    // moves.
    scheduleOnce([this](float) { Ideal_effect(); }, kIdleDelay, "Ideal_effect");
}

void Mainscreen::englishTitleEntry() {
    runOn(node("title panel"), growTo(1, 1.0f, 0.5));
    // Reset on each entry, then raised by 0.1 a letter: letter 1 pops at 0.5 s and letter 8 at 1.2
    // s, finished at 1.3 s. The words need no stagger and slide in together.
    letterDelay = static_cast<float>(kFirstLetterDelay);
    for (int letter = 0; letter < kTitleLetters; ++letter) {
        runOn(node(titlePieceName(letter)), popLetter(letterDelay));
        letterDelay += static_cast<float>(kLetterStep);
    }
    for (int word = 0; word < kTitleWords; ++word)
        runOn(node(titlePieceName(kTitleLetters + word)), slideIn(kWordTargets[word]));
}

void Mainscreen::Ideal_effect() {
    for (const char* name : {"flower 0", "flower 1", "flower 2", "leaves left", "man", "leaves right"})
        rotate_ideal_effect(node(name));
    for (const char* name : {"music switch", "share button", "language button", "sound switch"})
        btn_ideal_effect(node(name));
    btn_ideal_effect(getTitle());
    // Each English piece gets its own random waits, so the letters tilt one by one and not as a
    // block.
    if (isEnglish())
        for (Node* piece : titlePiecesShown()) btn_ideal_effect(piece);
    runOn(node("cloud"), drift());
}

void Mainscreen::rotate_ideal_effect(Node* node) { runOn(node, sway()); }

void Mainscreen::btn_ideal_effect(Node* node) {
    if (node) node->runAction(wobble());
}

// Leaves out names without a node, so callers can use every pointer in the result unchecked.
std::vector<engine::Node*> Mainscreen::titlePiecesShown() const {
    std::vector<Node*> pieces;
    for (int piece = 0; piece < kTitlePieces; ++piece)
        if (Node* shown = node(titlePieceName(piece))) pieces.push_back(shown);
    return pieces;
}

// Silences both squirrels, whichever one was tapped. It runs seven seconds after entry, or 1.2 s
// after a tap if one came first.
void Mainscreen::reset_data() {
    for (AnimationMaster* squirrel : {getSquirrelRight(), getSquirrelLeft()})
        if (squirrel) squirrel->StopAllAnimationSound();
}

// Runs once after entry and again on each title tap, which therefore also asks for the looping
// music again.
void Mainscreen::Start_Vocal() {
    playEffect("brindlewick.mp3");
    engine::AudioEngine::getInstance()->playBackgroundMusic("mainscreenmusic.mp3", true);
}

// ---- taps

// The squirrels overlap: the first one hit answers. Every other target is tried in order, and
// one touch may answer several; the share and play buttons end the touch.
void Mainscreen::addTapGroups() {
    addTaps(TapChain::firstMatch({
        {.target = "squirrel left",
         .hit = TapRule::inRect(kSquirrelLeftArea),
         .respond = [this](const Vec2&) { tapCharacter(getSquirrelLeft()); }},
        {.target = "squirrel right",
         .hit = TapRule::inRect(kSquirrelRightArea),
         .respond = [this](const Vec2&) { tapCharacter(getSquirrelRight()); }},
    }));
    // Looked up once because hit test and guard need the same node.
    Node* pinwheel = node("pinwheel");
    Node* door = node("door");
    Node* musicSwitch = node("music switch");
    Node* soundSwitch = node("sound switch");
    // Order matters where a rule ends the touch: the title stands after play, so a touch that
    // starts the book does not also pulse the title. Flower, share and title use the same lock, so
    // while one of them holds it the other two refuse as well.
    addTaps(TapChain::everyRule({
        {.target = "spider",
         .hit = TapRule::inBox(node("spider hit area")),
         .respond = [](const Vec2&) { playEffect("Spider Tap.mp3"); }},
        {.target = "pinwheel",
         .hit = TapRule::inBox(pinwheel),
         .guard = TapRule::idle(pinwheel),
         .respond = [this](const Vec2&) { spinPinwheel(); }},
        {.target = "flower",
         .hit = TapRule::inBox(node("flower 2")),
         .guard = sharedLock_.free(),
         .respond = [this](const Vec2&) { bloomFlower(); }},
        {.target = "door",
         .hit = TapRule::inBox(door),
         .guard = TapRule::idle(door),
         .respond = [this](const Vec2&) { swingDoor(); }},
        {.target = "leaves left",
         .hit = TapRule::inBox(node("leaves left")),
         .respond = [this](const Vec2&) { dropLeaves(-kLeavesDropOffsetX); }},
        {.target = "leaves right",
         .hit = TapRule::inBox(node("leaves right")),
         .respond = [this](const Vec2&) { dropLeaves(kLeavesDropOffsetX); }},
        {.target = "language",
         .hit = TapRule::inBox(node("language button")),
         .respond = [this](const Vec2&) { openLanguagePopup(); }},
        {.target = "music",
         .hit = TapRule::inBox(musicSwitch),
         .guard = ready(musicSwitch),
         .respond = [this](const Vec2&) { toggleMusic(); }},
        {.target = "share",
         .hit = TapRule::inBox(node("share button")),
         .guard = sharedLock_.free(),
         .respond = [this](const Vec2&) { share(); },
         .endsTouch = true},
        {.target = "sounds",
         .hit = TapRule::inBox(soundSwitch),
         .guard = ready(soundSwitch),
         .respond = [this](const Vec2&) { toggleEffects(); }},
        {.target = "play",
         .hit = TapRule::inBox(node("play button")),
         .respond = [this](const Vec2&) { start(); },
         .endsTouch = true},
        {.target = "title",
         .hit = TapRule::inBox(getTitle()),
         .guard = sharedLock_.free(),
         .respond = [this](const Vec2&) { tapTitle(); }},
    }));
}

bool Mainscreen::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
    // The language popup has the reader's attention.
    if (getChildByTag(kLanguagePopupTag)) return false;
    // The test above asks for the popup's node and not for a flag, so taps work again as soon as
    // the popup is removed, by its close button or by the back key.
    return TableScreen::onTouchesBegan(touch, event);
}

// The character's voice opens for a moment; a later tap keeps it open from that tap on.
void Mainscreen::tapCharacter(AnimationMaster* character) {
    if (!character) return;
    character->TappedAnimaiton();
    character->StartAllAnimationSound();
    // Drops the pending timer, be it the one from entry or from an earlier tap. With taps at 10.0
    // s and 11.0 s the voices close at 12.2 s; the old timer would have cut them off at 11.2 s.
    unschedule("reset_data");
    scheduleOnce([this](float) { reset_data(); }, kSquirrelVoiceSeconds, "reset_data");
}

void Mainscreen::spinPinwheel() {
    Tap_Sound();
    playEffect("Wheel Tap.mp3");
    sprite("pinwheel")->runAction(ScreenActions::frames({"P4_wind1.png", "P4_wind2.png", "P4_wind3.png"}, 0.2f, 3));
}

void Mainscreen::bloomFlower() {
    Tap_Sound();
    playEffect("Flower_Tap.mp3");
    // Also keeps the share button and the title from answering for these three seconds.
    sharedLock_.hold(kFlowerLock);
    engine::Sprite* flower = sprite("flower 2");
    // Both actions start now, but the second waits 1.5 s before it shows the pictures from 5 back
    // to 2, so the flower opens and then closes.
    flower->runAction(ScreenActions::frames(ScreenActions::numberedFiles("Flower_%d.png", 2, 5), 0.2f));
    flower->runAction(Sequence::create(
        {DelayTime::create(1.5), ScreenActions::frames(ScreenActions::numberedFiles("Flower_%d.png", 5, 2), 0.2f)}));
}

void Mainscreen::swingDoor() {
    playEffect("Drawer Close.mp3");
    sprite("door")->runAction(ScreenActions::frames(ScreenActions::numberedFiles("img_door_%d.png", 1, 3), 0.4f));
}

void Mainscreen::dropLeaves(float offsetX) {
    const engine::Size size = windowSize();
    // One system serves both branches. In a 768 × 1024 window the left one puts it at (84, 824),
    // the right one at (684, 824); a new shake moves it and starts it over.
    auto* fallingLeaves = nodeAs<engine::ParticleSystem>("falling leaves");
    fallingLeaves->setPosition(size.width / 2 + offsetX, size.height - kLeavesDropBelowTop);
    fallingLeaves->resetSystem();
}

void Mainscreen::openLanguagePopup() {
    demoClass::QELPromotion_HideMoreButton();
    Tap_Sound();
    pulse(node("language button"));
    // Set before the popup can close: its close() reads the flag to bring the host's popup back,
    // and a rebuilt home screen reads it in showPromotion().
    isMainScreen = true;
    if (LanguageSelection* popup = LanguageSelection::create())
        addChild(popup, kLanguagePopupZOrder, kLanguagePopupTag);
}

void Mainscreen::toggleMusic() {
    pressSwitch(sprite("music switch"));
    // The press is always shown, but picture and volume change only if the setting really flipped.
    if (flipSetting(music)) showMusicSetting();
}

void Mainscreen::toggleEffects() {
    pressSwitch(sprite("sound switch"));
    if (flipSetting(effects)) showEffectsSetting();
}

void Mainscreen::pressSwitch(Node* button) {
    debounce(button);
    Tap_Sound();
    pulse(button);
}

void Mainscreen::showMusicSetting() {
    // Every value except 0 counts as on, so a stored 2 shows and plays as on.
    const bool on = music != 0;
    sprite("music switch")->setTexture(on ? kMusicOn : kMusicOff);
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

void Mainscreen::showEffectsSetting() {
    // Only 1 counts as on here, so a stored 2 shows as off and mutes the effects, unlike the music
    // setting.
    const bool on = effects == 1;
    sprite("sound switch")->setTexture(on ? kEffectsOn : kEffectsOff);
    engine::AudioEngine::getInstance()->setEffectsVolume(on ? 1.0f : 0.0f);
}

void Mainscreen::share() {
    sharedLock_.hold(kShareLock);
    demoClass::QELPromotion_HideMoreButton();
    scheduleOnce([this](float) { ShowMoreAppBtn(); }, kShareMoreButtonDelay, "ShowMoreAppBtn");
    sprite("share button")->runAction(Sequence::create({RotateTo::create(0.5, 360), DelayTime::create(1)}));
    // Must come before the save, or the controls would be in the picture. Hiding, drawing and
    // showing again all happen within this one call.
    setShareHiddenButtonsVisible(false);
    DisableTouch();
    DisableKeyBack();
    scheduleEnableTouch(kShareInputBlock);
    scheduleEnabledKeyBack(kShareInputBlock);
    Tap_Sound();
    // Only a picture that was really written goes to the host.
    if (HomeSharePicture::save(this))
        demoClass::Open_Share_Sheet();
    else
        engine::log("%s could not be saved; nothing was shared", HomeSharePicture::kFileName);
    // Runs whether the save worked or not; an early return above would leave the home screen
    // without its controls.
    setShareHiddenButtonsVisible(true);
}

// The shared picture shows the garden and the title, not the controls.
void Mainscreen::setShareHiddenButtonsVisible(bool visible) {
    // Each name must be one of the rows in layoutRows(), because the lookup result is used
    // unchecked.
    for (const char* button : {"language button", "music switch", "sound switch", "share button", "play button"})
        sprite(button)->setVisible(visible);
}

void Mainscreen::ShowMoreAppBtn() { demoClass::QELPromotion_ShowMoreButton(); }

void Mainscreen::start() {
    DisableTouch();
    scheduleEnableTouch(kStartInputBlock);
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    playEffect("play button.mp3");
    demoClass::QELPromotion_HideMoreButton();
    if (ParticleSetup* celebration = ParticleSetup::create()) {
        addChild(celebration, kCelebrationZOrder);
        celebration->ResetParticle(false, sprite("play button")->getPosition() + Vec2(0, kCelebrationAbovePlay), 0);
    }
    // The wait leaves the celebration a second on screen before the page changes.
    scheduleOnce([this](float) { navigate(); }, kStartNavigateDelay, "navigate");
}

void Mainscreen::tapTitle() {
    Start_Vocal();
    sharedLock_.hold(kTitleLock);
    // Ends at the layout scale, not at the scale the node had before. The English pieces are
    // pulsed one by one, since they are not children of the panel.
    ScaleInOutEffectOnce(getTitle());
    if (isEnglish())
        for (Node* piece : titlePiecesShown()) ScaleInOutEffectOnce(piece);
}

void Mainscreen::navigate() {
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    // Without a first page the home screen simply stays, and touch comes back when the block set
    // in start() runs out.
    if (engine::Scene* firstPage = PageCatalog::createPageScene(PageCatalog::kFirstPage))
        engine::Director::getInstance()->replaceScene(
            engine::TransitionRoundFade::create(kStartFadeSeconds, firstPage));
}

// ---- back key

void Mainscreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    if (getChildByTag(kLanguagePopupTag)) {
        // Does by tag what the popup's close button does, without the click sound. The return
        // below makes one press close the popup and nothing more.
        removeChildByTag(kLanguagePopupTag, true);
        demoClass::QELPromotion_ShowMoreButton();
        demoClass::QELPromotion_ShowHomeScreenPopup(true);
        return;
    }
    demoClass::getInstance();
}
