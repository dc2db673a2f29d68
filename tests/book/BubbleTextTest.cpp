// The story text stands on its bubble: every page's whole paragraph, drawn where the page
// puts it (label box, position, font, the page's vertical squash), falls on the opaque body of
// the bubble picture with room to spare on every side.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <memory>
#include <string>

#include "PageCatalog.h"
#include "PageTest.h"
#include "TextView.h"
#include "engine/render/SoftwareOffscreen.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;
// Window pixels of body around every inked pixel of the text.
constexpr int kMargin = 12;
// The body is filled at 95 % (a little more at the outline).
constexpr std::uint8_t kOpaque = 200;

// One drawing of the screen's alpha: 1 byte per pixel, rows from the top.
struct AlphaPicture {
    std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight, 0);
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
        return alpha[std::size_t(y) * kWidth + std::size_t(x)];
    }
};

class BubbleTextTest : public PageTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PageTest::SetUp();
        canvas = engine::SoftwareOffscreen::create(kWidth, kHeight);
        ASSERT_NE(canvas, nullptr);
        canvas->setDesignSize(engine::Size(kWidth, kHeight));
    }

    // Only `shown` of the page's nodes drawn, on a transparent screen.
    AlphaPicture drawOnly(engine::Node* shown) {
        std::vector<std::pair<engine::Node*, bool>> visible;
        hideAllBut(page, shown, visible);
        canvas->clear(engine::Color4B{0, 0, 0, 0});
        canvas->drawNode(runningScene());
        for (auto& [node, was] : visible) node->setVisible(was);
        const engine::PixelImage* surface = canvas->readPixels();
        AlphaPicture picture;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                     std::size_t(y) * std::size_t(surface->pitch));
            for (int x = 0; x < kWidth; ++x) picture.alpha[std::size_t(y) * kWidth + std::size_t(x)] = row[x] >> 24;
        }
        return picture;
    }

    // Hides every node that is neither `shown`, one of its ancestors nor inside it.
    static bool hideAllBut(engine::Node* node, engine::Node* shown,
                           std::vector<std::pair<engine::Node*, bool>>& visible) {
        if (node == shown) return true;
        bool holds = false;
        for (engine::Node* child : node->getChildren()) holds = hideAllBut(child, shown, visible) || holds;
        if (!holds) {
            visible.emplace_back(node, node->isVisible());
            node->setVisible(false);
        }
        return holds;
    }

    // The leftmost pixel of the lowest row the picture covers.
    static engine::Vec2 lowestOpaquePixel(const AlphaPicture& picture) {
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x)
                if (picture.at(x, y) >= kOpaque) return engine::Vec2(float(x), float(y));
        return engine::Vec2(kWidth, kHeight);
    }

    std::unique_ptr<engine::SoftwareOffscreen> canvas;
};

TEST_P(BubbleTextTest, EveryLetterOfTheWholeParagraphStandsOnTheBubble) {
    const int pageIndex = GetParam();
    enter([pageIndex] { return PageCatalog::createPageScene(pageIndex); });
    ASSERT_NE(page, nullptr);
    TextView* popup = page->getTextView();
    popup->getStoryLabel()->setString(popup->getStoryText());

    const AlphaPicture text = drawOnly(popup->getStoryLabel());
    const AlphaPicture bubble = drawOnly(popup->getBubbleSprite());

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

INSTANTIATE_TEST_SUITE_P(Pages, BubbleTextTest, ::testing::Range(0, 8),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

}  // namespace
