/*
 * Renders chosen nodes of the current page into an offscreen canvas and returns the alpha of its
 * pixels. drawOnly hides the rest of the page's tree through hideAllBut, draws the running scene,
 * then restores the recorded visibility. It needs the canvas from SetUp and a page already
 * entered.
 */
#include "PageDrawingTest.h"

#include <algorithm>

#include "engine/core/Scene.h"

void PageDrawingTest::SetUp() {
    PageTest::SetUp();
    canvas_ = engine::SoftwareOffscreen::create(kWidth, kHeight);
    ASSERT_NE(canvas_, nullptr);
    canvas_->setDesignSize(engine::Size(kWidth, kHeight));
}

PageDrawingTest::AlphaPicture PageDrawingTest::drawOnly(const std::vector<engine::Node*>& shown) {
    std::vector<std::pair<engine::Node*, bool>> visible;
    hideAllBut(page, shown, visible);
    canvas_->clear(engine::Color4B{0, 0, 0, 0});
    canvas_->drawNode(runningScene());
    for (auto& [node, was] : visible) node->setVisible(was);
    const engine::PixelImage* surface = canvas_->readPixels();
    AlphaPicture picture;
    for (int y = 0; y < kHeight; ++y) {
        // pitch counts bytes, so the row offset is applied before the cast to 32-bit pixels, whose
        // top byte is the alpha.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 std::size_t(y) * std::size_t(surface->pitch));
        for (int x = 0; x < kWidth; ++x) picture.alpha[std::size_t(y) * kWidth + std::size_t(x)] = row[x] >> 24;
    }
    return picture;
}

// Hides every node that is neither shown, an ancestor of one nor inside one.
bool PageDrawingTest::hideAllBut(engine::Node* node, const std::vector<engine::Node*>& shown,
                                 std::vector<std::pair<engine::Node*, bool>>& visible) {
    if (std::find(shown.begin(), shown.end(), node) != shown.end()) return true;
    bool holds = false;
    // The recursive call stands left of ||: the other way round, the first child holding a shown
    // node would leave its later siblings unvisited and still visible.
    for (engine::Node* child : node->getChildren()) holds = hideAllBut(child, shown, visible) || holds;
    if (!holds) {
        visible.emplace_back(node, node->isVisible());
        node->setVisible(false);
    }
    return holds;
}
