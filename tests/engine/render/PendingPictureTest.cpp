// A picture queued for the loaders: one its texture gave up before a loader reached it (its
// screen was left) costs no decoding, and one drawn before a loader reached it is decoded where
// it is drawn, not after everything queued ahead of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/detail/PendingPicture.h"

namespace {
using engine::PendingPicture;
using engine::PictureFile;

// 6 × 4 texels, see-through but for the 2 × 2 box at (3, 1).
std::vector<std::uint8_t> boxPng() {
    const auto picture = engine::PixelImage::create(6, 4, engine::PixelImage::Format::Rgba32);
    for (int y = 1; y < 3; ++y)
        for (int x = 3; x < 5; ++x) {
            std::uint8_t* texel = picture->row(y) + x * 4;
            texel[0] = 200, texel[1] = 100, texel[2] = 50, texel[3] = 255;
        }
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_TRUE(engine::PngEncoder::encode(picture.get(), true, png, error)) << error;
    return png;
}

TEST(PendingPictureTest, GivenUpBeforeALoaderReachesItIsNeverDecoded) {
    PendingPicture picture("box.png", boxPng());
    picture.giveUp();
    picture.decode();  // what a loader does with the next one in its queue
    EXPECT_FALSE(picture.isDecoded());
    EXPECT_EQ(picture.getDecoded(), nullptr);
}

TEST(PendingPictureTest, TakenBeforeALoaderReachesItIsDecodedWhereItIsTaken) {
    PendingPicture picture("box.png", boxPng());
    picture.giveUp();  // the binding lets it go as it takes it
    PictureFile::Bounds visible;
    std::string error;
    const std::unique_ptr<engine::PixelImage> taken = picture.take(visible, error);
    ASSERT_NE(taken, nullptr) << error;
    EXPECT_EQ(taken->w, 6);
    EXPECT_EQ(taken->h, 4);
    EXPECT_EQ(visible.left, 3);
    EXPECT_EQ(visible.top, 1);
    EXPECT_EQ(visible.right, 5);
    EXPECT_EQ(visible.bottom, 3);
    picture.decode();  // a loader reaching it afterwards has nothing to do
    EXPECT_EQ(picture.getDecoded(), nullptr);
    EXPECT_EQ(picture.take(visible, error), nullptr);
}

TEST(PendingPictureTest, ALoadersDecodeIsTakenAsItIs) {
    PendingPicture picture("box.png", boxPng());
    picture.decode();
    ASSERT_TRUE(picture.isDecoded());
    const engine::PixelImage* decoded = picture.getDecoded();
    ASSERT_NE(decoded, nullptr);
    PictureFile::Bounds visible;
    std::string error;
    const std::unique_ptr<engine::PixelImage> taken = picture.take(visible, error);
    EXPECT_EQ(taken.get(), decoded);
}

}  // namespace
