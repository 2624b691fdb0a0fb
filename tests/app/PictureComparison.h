#pragma once
// Compares a picture the app drew with a committed one that was checked by eye.
// Two software rasterisers (or one on another CPU) round edges and blends a
// little differently; a layer that is missing, moved or blurred differently
// changes either many pixels a lot or many blocks a little, and both are
// counted here.
#include "tests/app/HeadlessApp.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace AppTestSupport {

struct PictureDifference {
    // A pixel is stray when no pixel within one of its place in the other
    // picture is within kPixelTolerance in every channel; judged both ways.
    static constexpr int kPixelTolerance = 40;
    // A block's mean colour is off when a channel's mean moved more than this.
    static constexpr int kBlock = 16;
    static constexpr double kBlockTolerance = 3.0;
    // Shares that may be off: a satellite or meteor of its own timing, rounding at edges.
    static constexpr double kStrayShare = 0.001;
    static constexpr double kOffBlockShare = 0.005;

    bool sameSize = false;
    int pixels = 0, strayPixels = 0;
    int blocks = 0, offBlocks = 0;
    double worstBlockShift = 0;
    int worstBlockX = 0, worstBlockY = 0;

    bool Matches() const {
        return sameSize && strayPixels <= kStrayShare * pixels && offBlocks <= kOffBlockShare * blocks;
    }
    std::string Describe() const {
        std::ostringstream out;
        if (!sameSize) return "the pictures differ in size";
        out << strayPixels << " of " << pixels << " pixels stray (at most " << kStrayShare * pixels << "), "
            << offBlocks << " of " << blocks << " blocks off in mean colour (at most " << kOffBlockShare * blocks
            << "), the worst by " << worstBlockShift << " at block " << worstBlockX << "," << worstBlockY;
        return out.str();
    }
};

namespace PictureComparisonDetail {

inline int Channel(const Picture& p, int x, int y, int c) {
    return p.argb[(static_cast<size_t>(y) * p.width + x) * 4 + 1 + c];
}

// Whether pixel (x, y) of `a` has a counterpart within one pixel in `b`.
inline bool HasCounterpart(const Picture& a, const Picture& b, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int bx = x + dx, by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
            bool near = true;
            for (int c = 0; c < 3 && near; ++c)
                near = std::abs(Channel(a, x, y, c) - Channel(b, bx, by, c)) <= PictureDifference::kPixelTolerance;
            if (near) return true;
        }
    return false;
}

} // namespace PictureComparisonDetail

inline PictureDifference ComparePictures(const Picture& drawn, const Picture& reference) {
    using namespace PictureComparisonDetail;
    PictureDifference d;
    d.sameSize = drawn.width == reference.width && drawn.height == reference.height && drawn.width > 0 &&
                 drawn.argb.size() == reference.argb.size();
    if (!d.sameSize) return d;
    const int w = drawn.width, h = drawn.height;
    d.pixels = w * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!HasCounterpart(drawn, reference, x, y) || !HasCounterpart(reference, drawn, x, y)) ++d.strayPixels;
    constexpr int B = PictureDifference::kBlock;
    for (int by = 0; by + B <= h; by += B)
        for (int bx = 0; bx + B <= w; bx += B) {
            ++d.blocks;
            double shift = 0;
            for (int c = 0; c < 3; ++c) {
                long sum = 0;
                for (int y = by; y < by + B; ++y)
                    for (int x = bx; x < bx + B; ++x) sum += Channel(drawn, x, y, c) - Channel(reference, x, y, c);
                shift = std::max(shift, std::abs(static_cast<double>(sum)) / (B * B));
            }
            if (shift > PictureDifference::kBlockTolerance) ++d.offBlocks;
            if (shift > d.worstBlockShift) {
                d.worstBlockShift = shift;
                d.worstBlockX = bx / B;
                d.worstBlockY = by / B;
            }
        }
    return d;
}

} // namespace AppTestSupport
