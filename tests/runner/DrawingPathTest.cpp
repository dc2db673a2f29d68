// Which GL drivers a window leaves for the software renderer: those that rasterise on the
// processor, by the name GL_RENDERER gives.
#include <gtest/gtest.h>

#include "host/desktop/DrawingPath.h"

namespace runner_test {
namespace {

struct DriverCase {
    const char* glRenderer;
    bool onTheProcessor;
};

class DriverNameTest : public ::testing::TestWithParam<DriverCase> {};

// Only the name is examined, so the test needs no GL context or driver.
TEST_P(DriverNameTest, TellsASoftwareRasteriser) {
    EXPECT_EQ(desktop::DrawingPath::drawsOnTheProcessor(GetParam().glRenderer), GetParam().onTheProcessor);
}

// The ANGLE row has SwiftShader deep inside a longer name, so comparing the start of the string
// would not be enough. The Radeon row mentions LLVM, as the llvmpipe row does, yet is a graphics
// card: "LLVM" alone must not decide. An empty name counts as a driver that does not draw on the
// processor.
INSTANTIATE_TEST_SUITE_P(Drivers, DriverNameTest,
                         ::testing::Values(DriverCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                                           DriverCase{"softpipe", true}, DriverCase{"Google SwiftShader", true},
                                           DriverCase{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) "
                                                      "(0x0000C0DE)), SwiftShader driver)",
                                                      true},
                                           DriverCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                                           DriverCase{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                                           DriverCase{"", false}));

}  // namespace
}  // namespace runner_test
