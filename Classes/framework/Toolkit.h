#pragma once
// The free factories and effects every screen builds with. The design space is 768 × 1024
// (origin bottom-left); the layout factors below are 1.0 in it and are read afresh on every
// call. Each factory hangs its node under the parent (the parent's child list owns it) and
// returns a plain pointer; a missing asset still gives an (empty) node under the parent.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// Width over 768 when portrait, else over 1024; height over 768 when landscape, else over 1024.
float layoutScaleX();
float layoutScaleY();
// Their mean, for what scales evenly on both axes.
float meanLayoutScale();
// The window in design units.
engine::Size windowSize();
// A scaled position of the layout tables, written S(x, y) there: (x × layoutScaleX, y × layoutScaleY).
engine::Vec2 S(float x, float y);
// A scaled rectangle of the tap tables: origin and size both scaled.
engine::Rect S(float x, float y, float w, float h);

// A picture at its centre point. Under a layer it takes the layout scale; under anything else
// it keeps scale 1. Without a z the plain add (z 0) is used.
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y, int z);

// The full-screen picture at the window centre, z 0. With a tall-screen file and the tall
// layout flag set, that file is used unscaled instead.
engine::Sprite* createBackground(engine::Node* parent, const std::string& file, const char* tallScreenFile);

// Every skeleton the book creates from file names is built here (through the skeleton data
// cache), so there is one place that knows how.
engine::SkeletonAnimation* loadSkeletonFromFiles(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float loadScale);

// A skeletal character at `position` with scale `scale` (no layout scale), no animation set.
engine::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale,
                                                   const engine::Vec2& position, int z);

engine::ParticleSystem* AddParticle(engine::Node* parent, const std::string& plistFile, const engine::Vec2& position,
                                    bool stopAtOnce, bool autoRemoveOnFinish, int z);

// Every sound effect of the book: pitch 1, pan 0, gain 1; the id of the sound it started.
unsigned playEffect(const std::string& file, bool loop = false);

// The layout's button scale times `factor`, the product taken in double precision.
float timesBtnScaleY(double factor);

// The pulses run tagged kPulseTag, so a node's pulse can be found on it.
inline constexpr int kPulseTag = 5556;
// After `delay` s, pulse from the node's own scale to +0.1 and back, (almost) for ever;
// a node that already pulses is left alone.
void ScaleInOutEffect(engine::Node* node, float delay);
// From the layout scale to 1.1 times it and back, for ever, starting at once.
void ScaleInOutEffect(engine::Node* node);
// One quick pulse from the layout scale to 1.1 times it and back.
void ScaleInOutEffectOnce(engine::Node* node);

// Seconds of the first animation named exactly `name`; 0 when there is none.
float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const std::string& name);
// One debug line "name,duration" per animation, in stored order.
void PrintAllAnimation(engine::SkeletonAnimation* skeleton);

// `point` is in the container's space. A direct child is tested with its real bounding box;
// a deeper node with its unscaled content size centred on its position.
bool isObjectIntersect(const engine::Vec2& point, engine::Node* object, engine::Node* container);

// The book formats only one integer into a file name ("Multi_Title_%d.png"), so only a format
// with exactly one %d (and any %% literals) is formatted; any other format comes back
// unchanged, with a log line. The text stays valid until the end of the current frame.
const char* getFormatedString(const char* format, int number);
