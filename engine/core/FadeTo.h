/*
 * An interval action that moves a node's opacity towards an end value, with two shorthands for the
 * extremes.
 */
#pragma once
#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double seconds, std::uint8_t opacity);
    // Carries over the duration and the end value only; start_ is back at its default in the
    // clone.
    FadeTo* clone() const override { return create(getDuration(), end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_ = 255;
};

// Fades to full opacity / to nothing.
struct FadeIn {
    static FadeTo* create(double seconds) { return FadeTo::create(seconds, 255); }
};
struct FadeOut {
    static FadeTo* create(double seconds) { return FadeTo::create(seconds, 0); }
};

}  // namespace engine
