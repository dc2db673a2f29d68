/*
 * Answers a touch by running admitting rules in order, only the first under FirstMatch.
 */
#include "TapChain.h"

bool TapChain::answer(const engine::Vec2& touch) const {
    bool answered = false;
    for (const TapRule& rule : rules_) {
        if (!rule.admits(touch)) continue;
        rule.respond(touch);
        answered = true;
        if (mode_ == Mode::FirstMatch) break;
    }
    return answered;
}
