/*
 * Creates and places the screens' nodes and fits them to the window through two factors,
 * layoutScaleX and layoutScaleY, worked out afresh from the window size at each call. S() applies
 * them to coordinates; the creators take positions as given, so callers scale those first. The
 * pulse effects share one tag, by which a running pulse is found.
 */
#include "Toolkit.h"

#include <cstdint>
#include <optional>

#include "AppGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Base.h"
#include "engine/core/Actions.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/particle/Particles.h"
#include "engine/skeleton/Skeletons.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kPortraitWidth = 768;
constexpr float kLandscapeWidth = 1024;
constexpr double kPulseStep = 0.5;
constexpr double kQuickPulseStep = 0.2;
// Added to a node's own scale, whereas kPulsePeak multiplies the layout scale: from a scale of 2
// the peaks are 2.1 and 2.2.
constexpr double kPulseRise = 0.1;
constexpr double kPulsePeak = 1.1;
// "Without end" as the pulse has always said it: the largest 32-bit count.
constexpr std::uint64_t kPulseRepeats = 4294967295u;
constexpr float kSkeletonLoadScale = 1.0f;

Vec2 windowCentre() {
    const Size window = windowSize();
    return Vec2(window.width / 2, window.height / 2);
}

void applyLayoutScale(Node* node) { node->setScale(layoutScaleX(), layoutScaleY()); }

// A null parent leaves the node unattached (autoreleased), which no screen relies on.
void addTo(Node* parent, Node* child, std::optional<int> z) {
    if (!parent) return;
    if (z) {
        parent->addChild(child, *z);
    } else {
        parent->addChild(child);
    }
}

Sprite* placeSprite(Node* parent, const std::string& file, Vec2 position, std::optional<int> z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    // Only a sprite directly under a layer takes the layout scale. One under another node inherits
    // that node's scale, and would be scaled twice if the factors were applied here as well. A
    // null parent fails the cast, so the sprite stays unscaled.
    if (dynamic_cast<engine::Layer*>(parent)) applyLayoutScale(sprite);
    addTo(parent, sprite, z);
    return sprite;
}

engine::Sequence* upAndDown(double stepSeconds, double baseX, double baseY, double peakX, double peakY) {
    // The second step returns to the base scale, so repeated beats do not creep.
    return engine::Sequence::create({engine::ScaleTo::create(stepSeconds, float(peakX), float(peakY)),
                                     engine::ScaleTo::create(stepSeconds, float(baseX), float(baseY))});
}

engine::Sequence* upAndDownFromLayoutScale(double stepSeconds) {
    const double baseX = layoutScaleX();
    const double baseY = layoutScaleY();
    return upAndDown(stepSeconds, baseX, baseY, baseX * kPulsePeak, baseY * kPulsePeak);
}

void runTagged(Node* node, engine::Action* action) {
    action->setTag(kPulseTag);
    node->runAction(action);
}

// One integer into a format of exactly one %d; %% stays a literal percent. Anything else is
// refused, so no conversion can ever read an argument that was not passed.
std::optional<std::string> formatOneInteger(const char* format, int number) {
    std::string text;
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            // Steps past the percent sign to the character that decides. If the format ends there,
            // p rests on the terminator and the last branch returns, so the loop never reads
            // beyond the string. "%d%%" with 50 gives "50%"; "%02d" and a second %d are refused.
            text += *p;
        } else if (*++p == '%') {
            text += '%';
        } else if (*p == 'd' && ++conversions == 1) {
            text += std::to_string(number);
        } else {
            return std::nullopt;
        }
    }
    // Reached with no conversion at all, which is refused too.
    if (conversions != 1) return std::nullopt;
    return text;
}

// The text lives as the only key of an autoreleased dictionary, which the pool frees when the
// frame ends: callers use it at once, as with any autoreleased engine object.
const char* keepUntilEndOfFrame(std::string text) {
    engine::Dictionary* holder = engine::Dictionary::create(engine::ValueMap{{std::move(text), engine::Value()}});
    // Read from the stored key, because text has already been moved from.
    return holder->map().begin()->first.c_str();
}
}  // namespace

Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

float meanLayoutScale() { return (layoutScaleX() + layoutScaleY()) / 2; }

float layoutScaleX() {
    const Size window = windowSize();
    // The window's short side is measured against 768 and its long side against 1024, in either
    // orientation. A 1536 x 2048 window gives 2 on both axes; a square one fails both strict
    // comparisons and uses 1024 for each.
    return window.width < window.height ? window.width / kPortraitWidth : window.width / kLandscapeWidth;
}

float layoutScaleY() {
    const Size window = windowSize();
    return window.width > window.height ? window.height / kPortraitWidth : window.height / kLandscapeWidth;
}

engine::Vec2 S(float x, float y) { return engine::Vec2(x * layoutScaleX(), y * layoutScaleY()); }

engine::Rect S(float x, float y, float w, float h) {
    // Corner and size are scaled alike: at factors of 2, (10, 20, 30, 40) becomes (20, 40, 60,
    // 80).
    return engine::Rect(S(x, y), engine::Size(w * layoutScaleX(), h * layoutScaleY()));
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y) {
    return placeSprite(parent, file, Vec2(x, y), std::nullopt);
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position) {
    return placeSprite(parent, file, position, std::nullopt);
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position, int z) {
    return placeSprite(parent, file, position, z);
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z) {
    return placeSprite(parent, file, Vec2(x, y), z);
}

Sprite* createBackground(Node* parent, const std::string& file, const char* tallScreenFile) {
    const bool useTallPicture = tallScreenFile && isIphone5;
    Sprite* background = Sprite::create(useTallPicture ? std::string(tallScreenFile) : file);
    background->setPosition(windowCentre());
    // The tall picture is shown at its own size; only the ordinary one is stretched by the layout
    // factors.
    if (!useTallPicture) applyLayoutScale(background);
    addTo(parent, background, 0);
    return background;
}

engine::SkeletonAnimation* loadSkeletonFromFiles(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float loadScale) {
    return engine::SkeletonDataCache::createSkeleton(skeletonFile, atlasFile, loadScale);
}

engine::SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale, const Vec2& position,
                                                   int z) {
    engine::SkeletonAnimation* skeleton = loadSkeletonFromFiles(skeletonFile, atlasFile, kSkeletonLoadScale);
    // Unlike a sprite, a skeleton gets no layout factor here, so the caller passes the final
    // scale.
    skeleton->setScale(scale, scale);
    skeleton->setPosition(position);
    addTo(parent, skeleton, z);
    return skeleton;
}

engine::ParticleSystem* AddParticle(Node* parent, const std::string& plistFile, const Vec2& position, bool stopAtOnce,
                                    bool autoRemoveOnFinish, int z) {
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(plistFile);
    // Only the position is set; an emitter that should follow the layout scale has to be scaled by
    // the caller.
    emitter->setPosition(position);
    addTo(parent, emitter, z);
    emitter->setAutoRemoveOnFinish(autoRemoveOnFinish);
    if (stopAtOnce) emitter->stopSystem();
    return emitter;
}

void ScaleInOutEffect(Node* node, float delay) {
    if (!node) return;
    const double baseX = node->getScaleX();
    const double baseY = node->getScaleY();
    // Without this return, a second call in mid-beat would take the swollen scale as the new base
    // and the node would grow with each call.
    if (node->getActionByTag(kPulseTag)) return;
    // A Repeat has a finite length, so it can follow the delay inside a sequence. One beat lasts 1
    // s, which makes the count last about 136 years.
    auto* pulse = engine::Repeat::create(upAndDown(kPulseStep, baseX, baseY, baseX + kPulseRise, baseY + kPulseRise),
                                         kPulseRepeats);
    runTagged(node, engine::Sequence::create({engine::DelayTime::create(delay), pulse}));
}

void ScaleInOutEffect(Node* node) {
    if (!node) return;
    // The beat is built on the layout scale, not the node's own, so a node with another scale is
    // drawn to the layout scale by the first beat. The form with a delay keeps the node's scale.
    runTagged(node, engine::RepeatForever::create(upAndDownFromLayoutScale(kPulseStep)));
}

void ScaleInOutEffectOnce(Node* node) {
    if (!node) return;
    // One beat of 0.4 s, ending at the layout scale.
    runTagged(node, upAndDownFromLayoutScale(kQuickPulseStep));
}

// A null skeleton or an unknown name gives 0, so a delay built on the result would not wait at
// all.
float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const std::string& name) {
    if (!skeleton) return 0;
    for (const engine::SkeletonAnimationClip* animation : skeleton->animations())
        if (animation->getName() == name) return animation->getDuration();
    return 0;
}

void PrintAllAnimation(engine::SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    for (const engine::SkeletonAnimationClip* animation : skeleton->animations())
        engine::log("%s,%f", animation->getName().c_str(), double(animation->getDuration()));
}

bool isObjectIntersect(const Vec2& point, Node* object, Node* container) {
    if (!object || !container) return false;
    // point is expected in the container's space, which is also the space of a direct child's
    // bounding box.
    if (object->getParent() == container) return object->getBoundingBox().containsPoint(point);
    const Node* parent = object->getParent();
    // Without a parent, the object's position is taken as a world position.
    const Vec2 world = parent ? parent->convertToWorldSpace(object->getPosition()) : object->getPosition();
    const Vec2 centre = container->convertToNodeSpace(world);
    const Size size = object->getContentSize();
    // The box is the unscaled content size centred on the position; scale and anchor play no part.
    // A 100 x 60 object at (200, 100) covers x 150 to 250 and y 70 to 130.
    const engine::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    return box.containsPoint(point);
}

// Never returns null: a null format gives an empty text and a refused one comes back as it stands.
// The pointer is good only for the current frame, so copy the text to keep it.
const char* getFormatedString(const char* format, int number) {
    if (!format) return keepUntilEndOfFrame("");
    std::optional<std::string> text = formatOneInteger(format, number);
    if (!text) {
        engine::log("getFormatedString: \"%s\" is not a format of one %%d; left unformatted", format);
        return keepUntilEndOfFrame(format);
    }
    return keepUntilEndOfFrame(std::move(*text));
}

unsigned playEffect(const std::string& file, bool loop) {
    return engine::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// Multiplied as doubles and rounded to float once, at the end.
float timesBtnScaleY(double factor) { return float(factor * double(BtnScaleY)); }
