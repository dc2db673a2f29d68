#pragma once
// An ordered group of tap rules. As a rule a page's taps form one chain in which the first
// admitted rule answers and the rest are skipped (the home screen's two overlapping squirrels
// are such a group); a group that stands outside the chain (the flowers of page 0, the home
// screen's buttons) tries every rule, so one touch can answer several of them. A rule that
// ends the touch stops its group and every later one.
#include <utility>
#include <vector>

#include "TapRule.h"

class TapChain {
public:
    enum class Mode { FirstMatch, EveryRule };
    enum class Outcome { Unanswered, Answered, EndsTouch };

    static TapChain firstMatch(std::vector<TapRule> rules) { return TapChain(Mode::FirstMatch, std::move(rules)); }
    static TapChain everyRule(std::vector<TapRule> rules) { return TapChain(Mode::EveryRule, std::move(rules)); }

    // Answers the touch: whether any rule responded, and whether one of them ended the touch.
    Outcome answer(const engine::Vec2& touch) const;

    Mode mode() const { return mode_; }
    const std::vector<TapRule>& rules() const { return rules_; }

private:
    TapChain(Mode mode, std::vector<TapRule> rules) : mode_(mode), rules_(std::move(rules)) {}

    Mode mode_;
    std::vector<TapRule> rules_;
};
