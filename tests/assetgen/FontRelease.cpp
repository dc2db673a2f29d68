// After the last test, the fonts Pango and fontconfig hold go back, as assetgen's own exit hands
// them back: a leak check then sees only the generator's memory.
#include <gtest/gtest.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "Typesetter.h"

namespace {

class FontRelease : public ::testing::Environment {
public:
    void TearDown() override {
        Typesetter::releaseFonts();
        cairo_debug_reset_static_data();
        FcFini();
    }
};

[[maybe_unused]] ::testing::Environment* const kFontRelease = ::testing::AddGlobalTestEnvironment(new FontRelease);

}  // namespace
