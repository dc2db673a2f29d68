#pragma once
// Pages drawn in parts: only some of a page's nodes on a transparent screen, read back as the
// alpha of every window pixel, so a test sees what covers what.
#include <cstdint>
#include <memory>
#include <vector>

#include "PageTest.h"
#include "engine/render/SoftwareOffscreen.h"

class PageDrawingTest : public PageTest {
public:
    static constexpr int kWidth = 768, kHeight = 1024;

    // One drawing of the screen's alpha: 1 byte per pixel, rows from the top.
    struct AlphaPicture {
        std::vector<std::uint8_t> alpha = std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight, 0);
        std::uint8_t at(int x, int y) const {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
            return alpha[std::size_t(y) * kWidth + std::size_t(x)];
        }
    };

protected:
    void SetUp() override;

    // Only `shown` of the page's nodes (with their children) drawn, on a transparent screen.
    AlphaPicture drawOnly(const std::vector<engine::Node*>& shown);
    // The window point (origin bottom-left) of a pixel of an AlphaPicture.
    static engine::Vec2 windowPoint(int x, int y) { return engine::Vec2(float(x) + 0.5f, float(kHeight - y) - 0.5f); }

private:
    static bool hideAllBut(engine::Node* node, const std::vector<engine::Node*>& shown,
                           std::vector<std::pair<engine::Node*, bool>>& visible);

    std::unique_ptr<engine::SoftwareOffscreen> canvas_;
};
