// The story text stands on its bubble: every page's whole paragraph, drawn where the page
// puts it (label box, position, font, the page's vertical squash), falls on the opaque body of
// the bubble picture with room to spare on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PageCatalog.h"
#include "PageDrawingTest.h"
#include "TapChain.h"
#include "TextView.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

namespace {

// Window pixels of body around every inked pixel of the text.
constexpr int kMargin = 12;
// The body is filled at 95 % (a little more at the outline).
constexpr std::uint8_t kOpaque = 200;

class BubbleTextTest : public PageDrawingTest, public ::testing::WithParamInterface<int> {
protected:
    // The leftmost pixel of the lowest row the picture covers.
    static engine::Vec2 lowestOpaquePixel(const AlphaPicture& picture) {
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x)
                if (picture.at(x, y) >= kOpaque) return engine::Vec2(float(x), float(y));
        return engine::Vec2(kWidth, kHeight);
    }
};

TEST_P(BubbleTextTest, EveryLetterOfTheWholeParagraphStandsOnTheBubble) {
    const int pageIndex = GetParam();
    enter([pageIndex] { return PageCatalog::createPageScene(pageIndex); });
    ASSERT_NE(page, nullptr);
    TextView* popup = page->getTextView();
    popup->getStoryLabel()->setString(popup->getStoryText());

    const AlphaPicture text = drawOnly({popup->getStoryLabel()});
    const AlphaPicture bubble = drawOnly({popup->getBubbleSprite()});

    int inked = 0, carried = 0, top = kHeight, left = kWidth;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (text.at(x, y) < 64) continue;
            ++inked;
            top = std::min(top, y);
            left = std::min(left, x);
            bool onBody = true;
            for (int dy = -kMargin; dy <= kMargin && onBody; dy += kMargin)
                for (int dx = -kMargin; dx <= kMargin && onBody; dx += kMargin)
                    onBody = bubble.at(x + dx, y + dy) >= kOpaque;
            carried += onBody;
        }
    ASSERT_GT(inked, 1000) << "the paragraph is drawn";
    EXPECT_GE(top, kMargin) << "the first line is on the screen";
    EXPECT_EQ(carried, inked) << (100.0 * carried / inked) << " % of the text's pixels stand " << kMargin
                              << " px inside the body";
    if (popup->getBubbleSprite()->getFileName() == "Common_Popup1.png") {
        EXPECT_LT(lowestOpaquePixel(bubble).x, float(left)) << "the tail points down to the left of the text";
    }
}

// What the reader must still see around the bubble of pages 0 to 6: no pixel of the page's hint
// rings under its body or tail. One picture serves the seven pages at different places, so on
// each page its body also lies where the other pages' paragraphs stand; the story font is narrow
// enough that no page's text reaches a ring of another. The boxes of the pages' big tap targets
// (tree crowns, hanging leaves, the spider's thread) lie under the page's own text, so the body
// may cover a target where some page's text needs it, and the tail a sliver (2 % of the target).
class BubbleClearanceTest : public BubbleTextTest {
protected:
    static constexpr int kPages = 7;
    // How near an inked pixel of some page's text (window pixels) the body is called for.
    static constexpr float kReach = 24;

    // The picture's pixels that some page's fully typed text needs under it: within kReach
    // window pixels of an inked pixel, in the picture's own pixels (from its top-left).
    struct NeededBody {
        int width = 0, height = 0;
        std::vector<bool> cells;
        bool at(engine::Vec2 p) const {
            const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
            return x >= 0 && y >= 0 && x < width && y < height && cells[std::size_t(y) * width + x];
        }
    };

    static engine::Vec2 inPicture(const engine::Sprite* bubble, int x, int y) {
        const engine::Vec2 local = bubble->convertToNodeSpace(windowPoint(x, y));
        return engine::Vec2(local.x, bubble->getContentSize().height - local.y);
    }

    void enterFullyTyped(int pageIndex) {
        enter([pageIndex] { return PageCatalog::createPageScene(pageIndex); });
        ASSERT_NE(page, nullptr);
        page->getTextView()->getStoryLabel()->setString(page->getTextView()->getStoryText());
    }

    NeededBody neededBody() {
        NeededBody needed;
        std::vector<bool> inked;
        for (int q = 0; q < kPages; ++q) {
            enterFullyTyped(q);
            const engine::Sprite* bubble = page->getTextView()->getBubbleSprite();
            if (needed.width == 0) {
                needed.width = int(bubble->getContentSize().width);
                needed.height = int(bubble->getContentSize().height);
                inked.assign(std::size_t(needed.width) * needed.height, false);
            }
            const AlphaPicture text = drawOnly({page->getTextView()->getStoryLabel()});
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    if (text.at(x, y) < 64) continue;
                    const engine::Vec2 p = inPicture(bubble, x, y);
                    const int px = int(p.x), py = int(p.y);
                    if (px >= 0 && py >= 0 && px < needed.width && py < needed.height)
                        inked[std::size_t(py) * needed.width + px] = true;
                }
        }
        // The same window reach on every page: the picture's scale is the same on all of them.
        const engine::Sprite* bubble = page->getTextView()->getBubbleSprite();
        const engine::Vec2 step = inPicture(bubble, 100, 100) - inPicture(bubble, 0, 0);
        const int reachX = int(std::ceil(kReach * std::abs(step.x) / 100)),
                  reachY = int(std::ceil(kReach * std::abs(step.y) / 100));
        needed.cells.assign(inked.size(), false);
        for (int y = 0; y < needed.height; ++y)
            for (int x = 0; x < needed.width; ++x) {
                if (!inked[std::size_t(y) * needed.width + x]) continue;
                for (int dy = std::max(0, y - reachY); dy <= std::min(needed.height - 1, y + reachY); ++dy)
                    for (int dx = std::max(0, x - reachX); dx <= std::min(needed.width - 1, x + reachX); ++dx)
                        needed.cells[std::size_t(dy) * needed.width + dx] = true;
            }
        return needed;
    }

    // The page's hint rings.
    static void collectRings(engine::Node* node, std::vector<engine::Node*>& rings) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getFileName() == "Common_Border.png")
            rings.push_back(node);
        for (engine::Node* child : node->getChildren()) collectRings(child, rings);
    }
    // Whether a window pixel lies in a tap target's hit area (touches are in the page's space).
    bool hits(const TapRule& rule, int x, int y) const { return rule.hit(page->convertToNodeSpace(windowPoint(x, y))); }
};

TEST_P(BubbleClearanceTest, CoversNoHintRingAndTapTargetsOnlyWhereSomePagesTextNeedsThem) {
    static const NeededBody needed = neededBody();  // the same for every page: made once
    enterFullyTyped(GetParam());
    const engine::Sprite* sprite = page->getTextView()->getBubbleSprite();
    std::vector<engine::Node*> ringNodes;
    collectRings(page, ringNodes);
    const AlphaPicture bubble = drawOnly({page->getTextView()->getBubbleSprite()});
    const AlphaPicture rings = drawOnly(ringNodes);
    auto calledFor = [&](int x, int y) { return needed.at(inPicture(sprite, x, y)); };

    // Not even the bubble's anti-aliased edge touches the faintest pixel of a ring.
    int screen = 0, ringPixels = 0, ringsCovered = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            ringPixels += rings.at(x, y) > 0;
            ringsCovered += rings.at(x, y) > 0 && bubble.at(x, y) > 0;
            screen += bubble.at(x, y) >= kOpaque;
        }
    EXPECT_EQ(ringsCovered, 0) << "hint-ring pixels under the bubble";
    std::printf("page %d: the bubble covers %.1f %% of the screen and %d of %d hint-ring pixels\n", GetParam(),
                100.0 * screen / (kWidth * kHeight), ringsCovered, ringPixels);

    for (const TapChain& chain : page->getTaps())
        for (const TapRule& rule : chain.rules()) {
            int area = 0, covered = 0, uncalled = 0;
            for (int y = 0; y < kHeight; y += 2)
                for (int x = 0; x < kWidth; x += 2) {
                    if (!hits(rule, x, y)) continue;
                    ++area;
                    if (bubble.at(x, y) < kOpaque) continue;
                    ++covered;
                    uncalled += !calledFor(x, y);
                }
            EXPECT_LE(uncalled, area / 50) << rule.target << ": of " << covered << " covered pixels (every second one)";
        }
}

INSTANTIATE_TEST_SUITE_P(Pages, BubbleClearanceTest, ::testing::Range(0, 7),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Pages, BubbleTextTest, ::testing::Range(0, 8),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

}  // namespace
