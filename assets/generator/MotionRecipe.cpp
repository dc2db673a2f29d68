/*
 * Translates motion described in fractions into timed keys of one clip. The named gestures build
 * short key lists and pass them to the basic operations: bone keys all go through add(), which
 * drops missing bones and scales distances, while attachment and colour keys are appended to the
 * slot's timeline. Nothing is sorted or merged, so callers must supply keys in time order.
 */
#include "MotionRecipe.h"

void MotionRecipe::attachments(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys) {
    auto& timeline = clip_.slot(slot);
    for (const auto& [at, name] : keys) timeline.attachments.push_back({at * clip_.duration, name});
}

void MotionRecipe::colours(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys) {
    auto& timeline = clip_.slot(slot);
    for (const auto& [at, colour] : keys) timeline.colours.push_back({at * clip_.duration, colour});
}

// The width grows a third as much as the height: 0.03 peaks at 1.01 by 1.03.
void MotionRecipe::breathe(double amount) { scale("body", {{0, 1, 1}, {0.5, 1 + amount / 3, 1 + amount}, {1, 1, 1}}); }

void MotionRecipe::nod(double angle) { rotate("head", {{0, 0, 0}, {0.5, angle, 0}, {1, 0, 0}}); }

void MotionRecipe::wag(double angle) { rotate("tail", {{0, 0, 0}, {0.25, angle, 0}, {0.75, -angle, 0}, {1, 0, 0}}); }

// Keep at above 0 and no more than 0.9, so the keys stay in order and the eyes reopen before the
// clip ends. Combining this with talk() would append head keys out of time order.
void MotionRecipe::blink(double at) { attachments("head", {{0, "head"}, {at, "head_blink"}, {at + 0.1, "head"}}); }

void MotionRecipe::talk(int syllables) {
    std::vector<std::pair<double, std::string>> keys;
    // Even steps open the mouth and odd ones close it, so 4 gives two openings, at 0 and 0.5. The
    // cast avoids integer division.
    for (int i = 0; i < syllables; ++i) keys.push_back({double(i) / syllables, i % 2 ? "head" : "head_talk"});
    keys.push_back({1, "head"});
    attachments("head", keys);
}

void MotionRecipe::flap(int beats, double angle) {
    std::vector<Key> keys;
    // Starts and ends on the same angle, so the clip can loop. flap(4, 35) makes nine keys
    // alternating between about -11.7 and 35; beats must be at least 1.
    for (int i = 0; i <= beats * 2; ++i) keys.push_back({double(i) / (beats * 2), i % 2 ? angle : -angle / 3, 0});
    rotate("limb", keys);
}

void MotionRecipe::shake(const std::string& bone, int times, double angle) {
    std::vector<Key> keys{{0, 0, 0}};
    // Six times gives five swings, at 1/6 to 5/6, between the resting keys at both ends.
    for (int i = 1; i < times; ++i) keys.push_back({double(i) / times, i % 2 ? angle : -angle, 0});
    keys.push_back({1, 0, 0});
    rotate(bone, keys);
}

// A rig without the bone (a bird has no tail bone) simply skips that timeline.
void MotionRecipe::add(const std::string& bone, const std::string& type, const std::vector<Key>& keys) {
    if (!rig_.bone(bone)) return;
    MotionClip::BoneTimeline timeline{bone, type, {}};
    // Only offsets depend on the rig's size; angles and scale factors pass through as written. A
    // hop of 50 on a rig 200 high becomes 25.
    const double distance = type == "translate" ? unit_ : 1;
    for (const auto& key : keys)
        timeline.keys.push_back({key.at * clip_.duration, key.a * distance, key.b * distance, key.stepped});
    clip_.bones.push_back(std::move(timeline));
}
