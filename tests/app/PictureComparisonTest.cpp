/*
 * Checks ComparePictures from both sides: differences it must tolerate and differences it must
 * report. Each case starts from a reference, either a stored sky frame or a computed glow, makes
 * an altered copy through one of the helpers, and compares the copy with the reference. The
 * helpers write straight into the four-byte pixels and leave alpha alone, so a verdict rests on
 * colour. Noise, a short streak and a glow sampled at reduced size must match; a shift, lost
 * points, a darker picture, a wider glow and another size must not.
 */
#include "tests/app/PictureComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using AppTestSupport::ComparePictures;
using AppTestSupport::Picture;

const std::string kFrames = NOCTILO_FIXTURES_DIR "/sky-frames/";

// A pixel is four bytes with alpha first, so the 1 skips alpha and c runs from 0 to 2. In a
// picture 480 wide, x 2, y 1, c 0 is byte (480 + 2) * 4 + 1 = 1929. Nothing checks the range, so
// callers keep x and y inside the picture.
uint8_t& At(Picture& p, int x, int y, int c) { return p.argb[(static_cast<size_t>(y) * p.width + x) * 4 + 1 + c]; }

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// A small repeatable generator, so the altered pictures are the same every run.
struct Lcg {
    uint32_t state = 12345;
    int Next(int n) {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator that wraps at a power of two repeat quickly, so the lowest
        // eight are dropped. The result lies in 0 to n - 1, and n must be above zero.
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// The change works on a copy, so the reference stays intact for the comparison and for the next
// alteration.
Picture Altered(const Picture& p, const std::function<void(Picture&)>& change) {
    Picture copy = p;
    change(copy);
    return copy;
}

void Noise(Picture& p, int amplitude, int everyNth) {
    Lcg random;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // With everyNth 1 the draw is always 0 and each pixel changes; with 50 about one in
            // fifty does.
            if (random.Next(everyNth) != 0) continue;
            for (int c = 0; c < 3; ++c)
                At(p, x, y, c) = Clamp(At(p, x, y, c) + random.Next(2 * amplitude + 1) - amplitude);
        }
}

// Reads from a separate picture of the same size, because shifting in place would read pixels
// already overwritten. The left edge repeats column 0: shifted by 3, columns 0 to 3 all take it.
void Shift(Picture& p, const Picture& from, int by) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 3; ++c)
                At(p, x, y, c) = from.argb[(static_cast<size_t>(y) * p.width + std::max(0, x - by)) * 4 + 1 + c];
}

// Every point brighter than its surroundings (stars, text, lines) put out: the
// sky without its point-like layers.
void PutOutPoints(Picture& p, const Picture& from) {
    // The three-pixel border stays as it is, which keeps the 7 by 7 window inside the picture.
    for (int y = 3; y < p.height - 3; ++y)
        for (int x = 3; x < p.width - 3; ++x)
            for (int c = 0; c < 3; ++c) {
                std::vector<uint8_t> around;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        around.push_back(from.argb[(static_cast<size_t>(y + dy) * p.width + x + dx) * 4 + 1 + c]);
                // Only the middle element of the 49 has to be in its sorted place, which is index
                // 24, the median.
                std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
                // Taking the smaller value can only darken, so a pixel below its surroundings
                // keeps its value.
                At(p, x, y, c) = std::min(At(p, x, y, c), around[around.size() / 2]);
            }
}

// A dark sky with one round glow of the given width; `step` 2 samples the glow
// on every second pixel and stretches it back, as a half-size blur target does.
Picture Glow(double sigma, int step = 1) {
    Picture p;
    p.width = 480;
    p.height = 272;
    p.argb.assign(static_cast<size_t>(p.width) * p.height * 4, 255);
    const auto glow = [&](double x, double y) {
        const double r2 = (x - 240) * (x - 240) + (y - 136) * (y - 136);
        // Falls from 100 at the centre towards a ground of 10. With sigma 24, a point 24 pixels
        // out gets 10 + 90 * exp(-0.5), about 65.
        return 10 + 90 * std::exp(-r2 / (2 * sigma * sigma));
    };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            double v = glow(x, y);
            if (step > 1) {
                // The nearest grid point at or before the pixel. For step 2 and x 5, gx is 4 and
                // fx is 0.5, so the value lies halfway between the glow at 4 and at 6.
                const double gx = std::floor(static_cast<double>(x) / step) * step,
                             gy = std::floor(static_cast<double>(y) / step) * step;
                const double fx = (x - gx) / step, fy = (y - gy) / step;
                v = (1 - fy) * ((1 - fx) * glow(gx, gy) + fx * glow(gx + step, gy)) +
                    fy * ((1 - fx) * glow(gx, gy + step) + fx * glow(gx + step, gy + step));
            }
            for (int c = 0; c < 3; ++c) At(p, x, y, c) = Clamp(static_cast<int>(std::lround(v)));
        }
    return p;
}

TEST(PictureComparison, RoundingNoiseAndAStrayStreakPassWhileAMovedOrMissingLayerFails) {
    for (const char* name : {"orion", "milky-way", "day"}) {
        SCOPED_TRACE(name);
        const Picture reference = AppTestSupport::ReadPicture(kFrames + name + ".png");
        ASSERT_GT(reference.width, 100);
        EXPECT_TRUE(ComparePictures(reference, reference).Matches());
        // Rounding of blends all over, and edges a step brighter or darker here and there.
        const auto rounding = ComparePictures(Altered(reference, [](Picture& p) { Noise(p, 2, 1); }), reference);
        EXPECT_TRUE(rounding.Matches()) << rounding.Describe();
        const auto edges = ComparePictures(Altered(reference, [](Picture& p) { Noise(p, 30, 50); }), reference);
        EXPECT_TRUE(edges.Matches()) << edges.Describe();
        // A meteor of its own timing.
        const auto streak = ComparePictures(Altered(reference,
                                                    [](Picture& p) {
                                                        // Fourteen white pixels in a steep line: the
                                                        // whole-number division moves one column right every
                                                        // three rows, from x 300 to 304.
                                                        for (int i = 0; i < 14; ++i)
                                                            for (int c = 0; c < 3; ++c)
                                                                At(p, 300 + i / 3, 40 + i, c) = 255;
                                                    }),
                                            reference);
        EXPECT_TRUE(streak.Matches()) << streak.Describe();

        const auto moved = ComparePictures(Altered(reference, [&](Picture& p) { Shift(p, reference, 3); }), reference);
        EXPECT_FALSE(moved.Matches()) << moved.Describe();
        const auto points =
            ComparePictures(Altered(reference, [&](Picture& p) { PutOutPoints(p, reference); }), reference);
        EXPECT_FALSE(points.Matches()) << points.Describe();
        // A faint full-screen layer (the sky's glow, the Milky Way) lost.
        const auto faint = ComparePictures(Altered(reference,
                                                   [](Picture& p) {
                                                       // Index 0 of each group of four is alpha and is
                                                       // skipped; the colours drop by 6 and stop at 0.
                                                       for (size_t i = 0; i < p.argb.size(); ++i)
                                                           if (i % 4) p.argb[i] = Clamp(p.argb[i] - 6);
                                                   }),
                                           reference);
        EXPECT_FALSE(faint.Matches()) << faint.Describe();
    }
}

TEST(PictureComparison, AGlowFromAHalfSizeTargetPassesOneOfAnotherWidthFails) {
    const Picture glow = Glow(24);
    const auto halfSize = ComparePictures(Glow(24, 2), glow);
    EXPECT_TRUE(halfSize.Matches()) << halfSize.Describe();
    // Even on a grid of 4, straight-line interpolation of a glow this wide errs by less than one
    // level before rounding.
    const auto quarterSize = ComparePictures(Glow(24, 4), glow);
    EXPECT_TRUE(quarterSize.Matches()) << quarterSize.Describe();
    // Sigma 30 against 24 differs most in a ring about 38 pixels from the centre, by roughly 15
    // levels, with no sharp edge anywhere.
    const auto wider = ComparePictures(Glow(30), glow);
    EXPECT_FALSE(wider.Matches()) << wider.Describe();
    EXPECT_EQ(wider.strayPixels, 0) << "a wider glow is caught by its blocks alone";
}

TEST(PictureComparison, PicturesOfAnotherSizeDoNotMatch) {
    EXPECT_FALSE(ComparePictures(Glow(24), Picture{}).Matches());
}

} // namespace
