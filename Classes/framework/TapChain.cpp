/*
 * Walks the rules in stored order and asks each guard only when its turn comes, so an earlier
 * response can make a later rule refuse the same touch.
 */
#include "TapChain.h"

TapChain::Outcome TapChain::answer(const engine::Vec2& touch) const {
    Outcome outcome = Outcome::Unanswered;
    for (const TapRule& rule : rules_) {
        if (!rule.admits(touch)) continue;
        rule.respond(touch);
        if (rule.endsTouch) return Outcome::EndsTouch;
        outcome = Outcome::Answered;
        if (mode_ == Mode::FirstMatch) break;
    }
    return outcome;
}
