// The home screen's share button: the picture it saves, what it hands the host, and what
// happens when the picture cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "AppGlobals.h"
#include "HomeSharePicture.h"
#include "HomeTest.h"
#include "Mainscreen.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "support/SurfacePictures.h"

using engine::Rect;

namespace {
// Shares the home screen and compares the PNG it writes, pixel by pixel, with a fresh drawing of
// the same frame, then checks the input lock and two ways a save can fail. The tests first call
// settle, which enters the home screen and steps to 5 s. Both pictures pass through asRgba before
// rgbAt reads them, because it relies on four bytes per pixel. Time must not advance between the
// share and captureNow, or moving parts would differ between the pictures.
constexpr double kSettled = 5.0;
// Used to look the sprites up by picture name. The order also ties the box, the difference count
// and the failure message of a button together by index.
const char* const kHiddenButtons[] = {"Mainscreen_multi.png", "Mainscreen_sound-on.png", "Mainscreen_vocal-on.png",
                                      "Mainscreen_share.png", "Mainscreen_play.png"};

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A copy as RGBA bytes; the original stays with its owner.
Picture asRgba(SDL_Surface* surface) {
    // A null surface gives a null Picture, so a failed load can be passed in. RGBA32 fixes the
    // byte order as red, green, blue, alpha on every platform.
    Picture converted(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                      SDL_FreeSurface);
    return converted;
}

// Red, green and blue of a pixel; (x, y) in window space, y up.
std::uint32_t rgbAt(const SDL_Surface* picture, int x, int y) {
    // Surface rows run from the top down, so y is flipped: in a picture 1024 high, y = 0 is row
    // 1023. Rows are pitch bytes apart, which may be more than the width times 4.
    const int row = picture->h - 1 - y;
    const auto* pixel = static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch + x * 4;
    // Alpha is left out, so a picture without it can be compared with one that has it. Red 255,
    // green 128, blue 0 gives 0xFF8000.
    return std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
}

// The colour type byte of a PNG header: 2 is RGB, 6 is RGB with alpha.
int pngColourType(const std::string& path) {
    // The colour type is byte 25: 8 bytes of signature, 8 of chunk length and type, 8 of width and
    // height and 1 of bit depth come before it. A missing file or one under 26 bytes gives -1.
    std::ifstream in(path, std::ios::binary);
    std::vector<char> header(26);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    return in ? static_cast<unsigned char>(header[25]) : -1;
}

// Tests the centre of the pixel, so one that a box edge cuts through counts by where its middle
// lies.
bool inside(const Rect& box, int x, int y) { return box.containsPoint({float(x) + 0.5f, float(y) + 0.5f}); }

Rect grown(const Rect& box, float by) {
    return Rect(box.origin.x - by, box.origin.y - by, box.size.width + 2 * by, box.size.height + 2 * by);
}

class HomeShareTest : public HomeTest {
protected:
    void settle() {
        enterHome();
        stepToSecondsAfterEntry(kSettled);
    }
    std::string savedPath() const {
        return engine::FileUtils::getInstance()->getWritablePath() + HomeSharePicture::kFileName;
    }
    engine::Sprite* shareButton() const { return homeSprite("Mainscreen_share.png"); }
    // The home layer as the reader sees it, unsquashed, drawn the moment this is called.
    Picture captureNow() const {
        engine::RenderTexture* target = engine::RenderTexture::create(768, 1024);
        target->begin();
        // Starting from the identity transform and full opacity draws the layer on its own,
        // without the scale of the scene above it.
        home->visit(*target, engine::AffineTransform::IDENTITY, 255);
        target->end();
        // The pixels and their surface are temporaries that live until the end of this statement;
        // asRgba copies them first, so the returned picture stands alone.
        return asRgba(testing_support::AsSurface(target->getPixels()));
    }
    std::vector<Rect> hiddenButtonBoxes() const {
        std::vector<Rect> boxes;
        // Two pixels are added on each side so that the soft edge of a button counts as the button
        // and not as a difference elsewhere.
        for (const char* file : kHiddenButtons) boxes.push_back(grown(windowBoxOf(homeSprite(file)), 2));
        return boxes;
    }
    bool allButtonsShown() const {
        for (const char* file : kHiddenButtons)
            if (!homeSprite(file)->isVisible()) return false;
        return true;
    }
};

TEST_F(HomeShareTest, SavesTheScreenWithoutItsButtonsAndHandsItToTheHost) {
    settle();
    // Measured before the scene is squashed, at the same full scale as the two pictures compared
    // below.
    const std::vector<Rect> buttons = hiddenButtonBoxes();
    // The banner room squashes the scene; the shared picture must not be.
    engine::Director::getInstance()->getRunningScene()->setScaleY(0.92f);

    // Only the press is sent, and the share is already complete when it returns; the release
    // follows at the end of the test.
    touchDown(windowPointOf(shareButton()));
    // Nothing has moved since the share: the same frame with the buttons shown.
    engine::Director::getInstance()->getRunningScene()->setScaleY(1.0f);
    const Picture shown = captureNow();
    engine::Director::getInstance()->getRunningScene()->setScaleY(0.92f);

    const auto shares = host->callsOf("SaveImageAndroidJNI");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, std::vector<std::string>{"Image_Save.png"});
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getRunningScene()->getScaleY(), 0.92f);
    EXPECT_TRUE(allButtonsShown());

    ASSERT_TRUE(std::filesystem::exists(savedPath()));
    EXPECT_EQ(pngColourType(savedPath()), 2) << "no alpha";
    const Picture loaded(IMG_Load(savedPath().c_str()), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG without alpha may load with three bytes per pixel, which rgbAt cannot step through,
    // hence the conversion.
    const Picture saved = asRgba(loaded.get());
    ASSERT_EQ(saved->w, 768);
    ASSERT_EQ(saved->h, 1024);

    // One count per button. A pixel inside two boxes counts for both, and one outside every box
    // must match exactly.
    std::vector<int> differing(buttons.size(), 0);
    int differingElsewhere = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 768; ++x) {
            const bool same = rgbAt(saved.get(), x, y) == rgbAt(shown.get(), x, y);
            bool onButton = false;
            for (std::size_t b = 0; b < buttons.size(); ++b)
                if (inside(buttons[b], x, y)) {
                    onButton = true;
                    if (!same) ++differing[b];
                }
            if (!onButton && !same) ++differingElsewhere;
        }
    EXPECT_EQ(differingElsewhere, 0) << "the saved picture is the screen as it is, at full height";
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        // A button need not fill its grown box, so a quarter is enough. A box of 104 by 104 has
        // 10816 pixels and needs more than 2704 that differ.
        const float area = buttons[b].size.width * buttons[b].size.height;
        EXPECT_GT(differing[b], area / 4) << kHiddenButtons[b] << " shows in the shared picture";
    }
    touchUp(windowPointOf(shareButton()));
}

TEST_F(HomeShareTest, BlocksInputForThreeSecondsAndBringsTheMoreButtonBackAfterTwo) {
    settle();
    tapNode(shareButton());
    // Drops the calls made up to and including the share, so the counts below start from zero.
    host->calls.clear();
    const engine::Vec2 musicSwitch = windowPointOf(homeSprite("Mainscreen_sound-on.png"));

    stepSeconds(1.9);
    EXPECT_EQ(hostCalls("showMore"), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(hostCalls("showMore"), 1u);
    // At 2.1 s the more button is back but input is still locked: the back key must not reach the
    // host, where it would show as a getInstance call, and the music switch must not turn.
    keyBack();
    tap(musicSwitch);
    EXPECT_EQ(hostCalls("getInstance"), 0u);
    EXPECT_EQ(music, 1);

    // Brings the time to 3.1 s, just past the lock, where the same two inputs must work.
    stepSeconds(1.0);
    keyBack();
    tap(musicSwitch);
    EXPECT_EQ(hostCalls("getInstance"), 1u);
    EXPECT_EQ(music, 0);
}

TEST_F(HomeShareTest, FailedSaveLogsOnceSharesNothingAndCarriesOn) {
    settle();
    // The folder does not exist, so the picture file cannot be created.
    engine::FileUtils::getInstance()->setWritablePath(tempDir() + "/not-there");

    tapNode(shareButton());

    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0u);
    EXPECT_EQ(logs->count("Image_Save.png could not be saved; nothing was shared"), 1u);
    EXPECT_TRUE(allButtonsShown());
    // The 3 s lock is waited out here too, and the music switch then shows that the screen still
    // responds.
    stepSeconds(3.1);
    tapNode(homeSprite("Mainscreen_sound-on.png"));
    EXPECT_EQ(music, 0);
}

TEST_F(HomeShareTest, PictureOfAnEarlierShareIsNeverSharedInPlaceOfANewOne) {
    settle();
    tapNode(shareButton());
    ASSERT_EQ(hostCalls("SaveImageAndroidJNI"), 1u);
    ASSERT_TRUE(std::filesystem::exists(savedPath()));
    // Waits out the first share's lock; otherwise the second tap would be ignored and the test
    // would prove nothing.
    stepSeconds(3.1);

    // A full disk: no file may grow past a few bytes while the second share is saved.
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit full = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    full.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can handle.
    auto* const previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    tapNode(shareButton());
    // The limit holds for the whole process, so it is lifted before the checks, ahead of any other
    // file being written.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1u);
    // The first share's file must be gone as well, so no old picture is left under the name the
    // host is given.
    EXPECT_FALSE(std::filesystem::exists(savedPath()));
    EXPECT_EQ(logs->count("Image_Save.png could not be saved; nothing was shared"), 1u);
    EXPECT_TRUE(allButtonsShown());
}

}  // namespace
