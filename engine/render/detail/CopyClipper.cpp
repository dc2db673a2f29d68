/*
 * Works out, one axis at a time, which texels and output pixels of a copy survive cutting to the
 * output, then pairs the two results into rectangles. An unscaled copy needs only source and
 * visible. A scaled one has source stretched to fill staged, then stagePart copied to visible.
 */
#include "engine/render/detail/CopyClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One axis of the plan, in output pixels and texels.
struct Span {
    int sourceStart, sourceEnd;    // texels read
    int visibleStart, visibleEnd;  // output pixels written
    int stagedStart, stagedEnd;    // output pixels the read texels cover, scaled
    bool scaled;
};

std::optional<Span> planSpan(int source, int sourceLength, float destination, float destinationLength, int output) {
    // Whole pixels as SDL's software renderer takes them from a float rectangle (the start rounded
    // down rather than towards zero, so a cut copy lands where its uncut self would).
    const int start = static_cast<int>(std::floor(destination));
    // The fraction of the length is dropped, but at least one pixel remains: 0.4 gives 1.
    const int end = start + std::max(static_cast<int>(destinationLength), 1);
    Span span{};
    span.visibleStart = std::max(start, 0);
    span.visibleEnd = std::min(end, output);
    if (end <= start || span.visibleEnd <= span.visibleStart || sourceLength <= 0) return std::nullopt;
    span.scaled = end - start != sourceLength;
    if (!span.scaled) {
        // One texel per pixel, so both ends shift by the pixels cut: source 10, length 20 at -5 on
        // a wide output reads texels 15 to 30.
        span.sourceStart = source + span.visibleStart - start;
        span.sourceEnd = source + span.visibleEnd - start;
        span.stagedStart = span.visibleStart;
        span.stagedEnd = span.visibleEnd;
        return span;
    }
    // Example: 8 texels from 0 over 64 pixels at -24, output 16. The ratio is 0.125, pixels 0 to
    // 16 show texels 3 to 5, widened to 2 to 6, which cover -8 to 24; stagePart then starts at 8
    // in a stage of 32.
    const double texelsPerPixel = double(sourceLength) / (end - start);
    const double first = source + (span.visibleStart - start) * texelsPerPixel;
    const double last = source + (span.visibleEnd - start) * texelsPerPixel;
    span.sourceStart = std::max(source, static_cast<int>(std::floor(first)) - 1);
    span.sourceEnd = std::min(source + sourceLength, static_cast<int>(std::ceil(last)) + 1);
    const double stagedStart = start + (span.sourceStart - source) / texelsPerPixel;
    const double stagedEnd = start + (span.sourceEnd - source) / texelsPerPixel;
    // The stage must contain the visible span whatever the rounding, or stagePart would start
    // below zero or overrun it.
    span.stagedStart = std::min(static_cast<int>(std::lround(stagedStart)), span.visibleStart);
    span.stagedEnd = std::max(static_cast<int>(std::lround(stagedEnd)), span.visibleEnd);
    return span;
}

}  // namespace

std::optional<CopyClipper> CopyClipper::plan(const SDL_Rect& source, const SDL_FRect& destination, int width,
                                             int height) {
    const auto across = planSpan(source.x, source.w, destination.x, destination.w, width);
    const auto down = planSpan(source.y, source.h, destination.y, destination.h, height);
    if (!across || !down) return std::nullopt;
    CopyClipper cut;
    // One scaled axis sends both through the stage; an unscaled axis has equal staged and visible
    // spans.
    cut.scaled = across->scaled || down->scaled;
    cut.source = {across->sourceStart, down->sourceStart, across->sourceEnd - across->sourceStart,
                  down->sourceEnd - down->sourceStart};
    cut.visible = {across->visibleStart, down->visibleStart, across->visibleEnd - across->visibleStart,
                   down->visibleEnd - down->visibleStart};
    cut.staged = {0, 0, across->stagedEnd - across->stagedStart, down->stagedEnd - down->stagedStart};
    cut.stagePart = {across->visibleStart - across->stagedStart, down->visibleStart - down->stagedStart, cut.visible.w,
                     cut.visible.h};
    return cut;
}

}  // namespace engine
