/*
 * Turns the content's size, the block sizes and the arrows' proportions into one set of places for
 * the screen. The picture sides come first and serve both orientations. Portrait then stacks two
 * planet rows, the Moon's block and the Sun's block upwards, while landscape sets the same parts
 * side by side in columns. Corners pass through Whole; sizes and the Moon values stay unrounded.
 */
#include "app/Interface/Vuvoved/VuvovedLayout.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo::Vuvoved {

namespace {

// Rounds to the nearest pixel and returns points: 10.3 at scale 2 is 20.6 pixels, rounded to 21,
// so 10.5. A value already on a pixel comes back without the division.
float Whole(double x, double scale) {
    const double px = x * scale;
    if (px == std::floor(px)) return static_cast<float>(x);
    return static_cast<float>(std::floor(px + 0.5) / scale);
}

} // namespace

VuvovedLayout VuvovedLayout::Compute(const Input& in) {
    VuvovedLayout L;
    const double W = in.width, H = in.height;
    const double shortSide = std::min(W, H), longSide = std::max(W, H);
    const double g = H - in.barHeight;
    const double bw = in.block.x, bh = in.block.y, sw = in.sunBlock.x, sh = in.sunBlock.y;
    const double scale = in.pixelScale > 0 ? in.pixelScale : 1;
    auto at = [scale](double x, double y) { return Engine::Vector2(Whole(x, scale), Whole(y, scale)); };

    L.sunSide = static_cast<float>(std::min(shortSide * 0.65, longSide * 0.45));
    const double d = std::min(shortSide * 0.2, longSide * 0.15);
    const double venus = in.venusInitialWidth > 0 ? in.venusInitialWidth : 1;
    // The planet side grows in steps of half the design width and stays within d unless one step
    // is already larger. With d = 80 and a width of 50, n is 3, the side 75 and the rings' scale
    // 1.5.
    const double n = std::max(1.0, std::floor(2 * d / venus));
    const double e = venus * n * 0.5;
    L.planetSide = static_cast<float>(e);
    L.ringsScale = static_cast<float>(e / venus);

    if (in.portrait) {
        const double q = std::min(d / 2, (W - 2 * (e + bw)) / 3);
        const double tall = std::max(bh, e);
        // The height left over is split into three equal gaps: between the planet rows, below the
        // Moon's block and above it. r and u are the rows' centre lines.
        const double o = (g - 1.5 * q - sh - bh - 2 * tall) / 3;
        const double r = 1.5 * tall + q + o, u = 0.5 * tall + q;
        const double rightBlock = W - q - bw, rightSprite = rightBlock - e - 0.25 * q;
        L.sprite[Venus] = at(q, r - e / 2);
        L.sprite[Jupiter] = at(q, u - e / 2);
        L.info[Venus] = at(e + 1.25 * q, r - bh / 2);
        L.info[Jupiter] = at(e + 1.25 * q, u - bh / 2);
        L.info[Mars] = at(rightBlock, r - bh / 2);
        L.info[Saturn] = at(rightBlock, u - bh / 2);
        L.sprite[Mars] = at(rightSprite, r - e / 2);
        L.sprite[Saturn] = at(rightSprite, u - e / 2);
        L.sunInfo = at(W - q - sw, g - sh - q / 2);
        const double l = g - sh - q / 2 - o - bh / 2;
        L.moonInfo = at(W - q - bw, l - bh / 2);
        const double aw = 0.8 * W;
        const double ah = in.portraitArrow.x > 0 ? aw * in.portraitArrow.y / in.portraitArrow.x : 0;
        L.arrowSize = {static_cast<float>(aw), static_cast<float>(ah)};
        L.arrowPosition = at(0, l - 0.8 * ah);
        L.moonOffset = static_cast<float>(l - 0.39375 * ah);
        L.moonCoef = static_cast<float>(W);
        return L;
    }
    const double m = std::max(bw, e);
    // p is half a column plus one of three equal gaps, which separate the Sun's block, the Moon's
    // column and the two planet columns.
    const double p = 0.5 * m + (W - 2 * d - 3 * m - sw) / 3;
    const double x1 = W - d - m - p, x2 = W - d - 0.5 * m;
    // On a low screen the blocks and pictures stop at half height, so the upper and lower planets
    // keep to their own halves.
    const double upperSprite = g - e, upperBlock = std::max(g - e - bh, g / 2);
    const double lowerSprite = std::min(d / 2 + bh, g / 2 - e), lowerBlock = d / 2;
    L.sprite[Venus] = at(x1 - e / 2, upperSprite);
    L.info[Venus] = at(x1 - bw / 2, upperBlock);
    L.sprite[Mars] = at(x2 - e / 2, upperSprite);
    L.info[Mars] = at(x2 - bw / 2, upperBlock);
    L.sprite[Jupiter] = at(x1 - e / 2, lowerSprite);
    L.info[Jupiter] = at(x1 - bw / 2, lowerBlock);
    L.sprite[Saturn] = at(x2 - e / 2, lowerSprite);
    L.info[Saturn] = at(x2 - bw / 2, lowerBlock);
    L.sunInfo = at(d, d / 2);
    const double moonX = p + d + sw;
    L.moonInfo = at(moonX - bw / 2, d / 2);
    const double ah = 0.8 * H;
    const double aw = in.landscapeArrow.y > 0 ? ah * in.landscapeArrow.x / in.landscapeArrow.y : 0;
    L.arrowSize = {static_cast<float>(aw), static_cast<float>(ah)};
    L.arrowPosition = at(moonX - 0.4 * aw, H - ah);
    L.moonOffset = static_cast<float>(moonX + 0.39375 * aw);
    L.moonCoef = static_cast<float>(H);
    return L;
}

} // namespace Morvane::Noctilo::Vuvoved
