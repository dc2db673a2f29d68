// Pictures: the sizes the manifest gives, so positions and hit areas work out on screen.

#include <gtest/gtest.h>

#include "AssetFolder.h"
#include "PngHeader.h"

TEST(Pictures, HaveTheSizeTheManifestGives) {
    const auto pictures = AssetFolder::manifest().ofKind("picture");
    ASSERT_GT(pictures.size(), 140u);
    for (const auto& entry : pictures) {
        const PixelSize expected = PixelSize::parse(entry.field(0));
        const auto actual = PngHeader::size(AssetFolder::bytes(entry.file));
        ASSERT_TRUE(actual.has_value()) << entry.file;
        EXPECT_EQ(actual->first, expected.width) << entry.file;
        EXPECT_EQ(actual->second, expected.height) << entry.file;
    }
}

TEST(Pictures, SizesSuitWhatThePagesDoWithThem) {
    struct Size {
        const char* file;
        int width, height;
    };
    // Full-screen pictures, the 80 px ring, and the fade mask that a scale of 17 must blow past the screen.
    const Size sizes[] = {{"phase1_Sky.png", 768, 1024},   {"ph5_Sky.png", 768, 1024},
                          {"ph5_bg1.png", 768, 1024},      {"P4_bg.png", 768, 1024},
                          {"P6_bg.png", 768, 1024},        {"ph7_bg.png", 768, 1024},
                          {"ph7_Black-bg.png", 768, 1024}, {"Splash.png", 768, 1024},
                          {"Common_Border.png", 80, 80},   {"TransitionRoundFade_mask.png", 1600, 1600}};
    for (const auto& size : sizes) {
        const auto actual = PngHeader::size(AssetFolder::bytes(size.file));
        ASSERT_TRUE(actual.has_value()) << size.file;
        EXPECT_EQ(*actual, std::make_pair(size.width, size.height)) << size.file;
    }
    // The language buttons stand on a grid 200 units apart at scale 0.6: they must not overlap.
    for (int i = 0; i <= 10; ++i) {
        const auto button = PngHeader::size(AssetFolder::bytes("Language_" + std::to_string(i) + ".png"));
        ASSERT_TRUE(button.has_value());
        EXPECT_LT(button->first * 0.6, 200) << i;
        EXPECT_LT(button->second * 0.6, 170) << i;
    }
}
