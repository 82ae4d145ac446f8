/*
 * Checks the two guesses behind choosing a renderer: whether a GL renderer string names a CPU
 * rasteriser, and whether a list of device paths contains a GPU. Both are tables of inputs with
 * fixed answers, so no real GPU is needed.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/RendererChoice.h"

using platform::HasGpuDevice;
using platform::IsSoftwareRasteriser;

struct RendererCase {
    const char* glRenderer;
    bool software;
};

class RendererChoiceTest : public testing::TestWithParam<RendererCase> {};

TEST_P(RendererChoiceTest, TellsCpuRasterisersFromGpus) {
    EXPECT_EQ(IsSoftwareRasteriser(GetParam().glRenderer), GetParam().software)
        << GetParam().glRenderer;
}

// The near misses matter most: an Intel name ending in SWRast is software, while the AMD string
// mentions LLVM and is still a GPU, so a match on the vendor or on LLVM alone would fail. An empty
// string counts as not software.
INSTANTIATE_TEST_SUITE_P(
    GlRendererStrings, RendererChoiceTest,
    testing::Values(RendererCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                    RendererCase{"softpipe", true},
                    RendererCase{"Mesa DRI Intel(R) HD Graphics (SWRast)", true},
                    RendererCase{"Software Rasterizer", true}, RendererCase{"GDI Generic", true},
                    RendererCase{"Apple Software Renderer", true},
                    RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                    RendererCase{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                    RendererCase{"Mali-G78", false}, RendererCase{"Adreno (TM) 650", false},
                    RendererCase{"", false}));

// Without a device node a GPU driver could draw through, there is no GPU to ask for.
TEST(GpuDeviceTest, TellsMachinesWithAGpuDeviceFromOthers) {
    struct Case {
        std::vector<std::string> paths;
        bool gpu;
    };
    // One matching path among others is enough, and an empty list means no GPU. The last row holds
    // names that merely begin like /dev/dri and /dev/dxg, so a bare prefix test would fail it.
    const Case cases[] = {
        {{"/dev/null", "/dev/tty", "/dev/shm"}, false},
        {{}, false},
        {{"/dev/null", "/dev/dri", "/dev/dri/card0", "/dev/dri/renderD128"}, true},
        {{"/dev/dri/renderD128"}, true},
        {{"/dev/nvidia0", "/dev/nvidiactl"}, true},
        {{"/dev/dxg"}, true},
        {{"/dev/drifter", "/dev/dxgk"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasGpuDevice(c.paths), c.gpu) << testing::PrintToString(c.paths);
    }
}
