/*
 * Feeds a table of bar offsets, counted in steps from band 2, through one call and compares the
 * band, the neighbour it blends towards and the strength. Results stop at bands 0 and 6.
 */
#include "app/Interface/RainbowBand.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Morvane::Noctilo::SpectrumBand;

TEST(SpectrumBand, FourHundredthsOfAStepStayVisibleAndSixHundredthsBlendToTheNeighbour) {
    const double step = 80; // pixels per band on the bar
    struct Case {
        double steps;
        int mode;
        std::optional<int> towards;
        double coefficient;
    };
    const Case cases[] = {
        {0, 2, std::nullopt, 0}, {0.04, 2, std::nullopt, 0}, {-0.04, 2, std::nullopt, 0},
        {0.06, 2, 3, 0.06},      {-0.06, 2, 1, 0.06},        {-2, 0, std::nullopt, 0},
        {4, 6, std::nullopt, 0}, {-3, 0, std::nullopt, 0},   {5, 6, std::nullopt, 0},
        {0.5, 3, 2, 0.5},        {1.3, 3, 4, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // 1.3 steps are 104 pixels: 2 + 1.3 = 3.3, so band 3 blends 0.3 towards 4.
        const SpectrumBand band = SpectrumBand::For(c.steps * step, step);
        EXPECT_EQ(band.mode, c.mode);
        EXPECT_EQ(band.blendTowards, c.towards);
        EXPECT_NEAR(band.coefficient, c.coefficient, 1e-9);
    }
}

} // namespace
