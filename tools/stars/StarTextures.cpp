#include "tools/stars/StarTextures.h"

#include "platform/Rendering/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest images: the atlas 128 x 256 (64-pixel cells), the disc 64 x 64.
constexpr int kAtlasCell = 64;
constexpr int kDiscSize = 64;
constexpr int kSamples = 4; // per pixel side

// Renders `levels` images, each half the size of the next, of a picture given by
// its colour at a point of the unit square (u right, v up).
template <class Picture>
std::vector<std::vector<uint8_t>> Mips(int width, int height, const Picture& picture) {
    std::vector<std::vector<uint8_t>> images;
    int w = width, h = height;
    std::vector<std::pair<int, int>> sizes;
    while (w >= 1 && h >= 1) {
        sizes.emplace_back(w, h);
        w /= 2, h /= 2;
    }
    std::reverse(sizes.begin(), sizes.end());
    for (auto [sw, sh] : sizes) {
        Engine::Texture2D image(sw, sh, Engine::TextureFormat::RGBA32, false);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                Engine::Color sum(0, 0, 0, 0);
                for (int j = 0; j < kSamples; ++j)
                    for (int i = 0; i < kSamples; ++i) {
                        Engine::Color c =
                            picture((x + (i + 0.5f) / kSamples) / float(sw), (y + (j + 0.5f) / kSamples) / float(sh));
                        // Colour weighted by coverage, so the edges do not darken when averaged.
                        sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                    }
                const float n = float(kSamples * kSamples);
                Engine::Color px = sum.a > 0 ? Engine::Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n)
                                             : Engine::Color(1, 1, 1, 0);
                image.SetPixel(x, y, px);
            }
        image.Apply(false);
        images.push_back(image.EncodeToPNG());
    }
    return images;
}

} // namespace

const std::array<Engine::Color, 128>& StarTextures::ColorTableBV() {
    static const std::array<Engine::Color, 128> table = [] {
        struct Key {
            int index;
            float r, g, b;
        };
        // clang-format off
        static constexpr Key keys[] = {
            {0, 0.60274f, 0.71372f, 1}, {5, 0.61353f, 0.72157f, 1}, {6, 0.63549f, 0.73725f, 1},
            {11, 0.71333f, 0.79935f, 1}, {16, 0.79820f, 0.85882f, 1}, {21, 0.86863f, 0.90588f, 1},
            {26, 0.94863f, 0.96078f, 1}, {29, 0.99608f, 0.99608f, 1}, {30, 1, 1, 1},
            {41, 1, 0.99608f, 0.99216f}, {68, 1, 0.86274f, 0.70588f}, {87, 1, 0.78432f, 0.51765f},
            {127, 1, 0.77255f, 0.64706f}};
        // clang-format on
        std::array<Engine::Color, 128> t;
        for (size_t k = 0; k + 1 < std::size(keys); ++k)
            for (int i = keys[k].index; i <= keys[k + 1].index; ++i) {
                const float f = float(i - keys[k].index) / float(keys[k + 1].index - keys[k].index);
                t[size_t(i)] = Engine::Color(keys[k].r + f * (keys[k + 1].r - keys[k].r),
                                             keys[k].g + f * (keys[k + 1].g - keys[k].g),
                                             keys[k].b + f * (keys[k + 1].b - keys[k].b), 1);
            }
        return t;
    }();
    return table;
}

float StarTextures::Disc(float r) {
    if (r >= 1.0f) return 0.0f;
    // A small bright core and a soft glow hold the light near the centre; a
    // plateau just above black that ends sharply at the rim makes the sprite's
    // edge the star's radius without drawing a visible ring round it.
    const float core = std::exp(-(r * r) / (0.1f * 0.1f)), glow = 0.3f * std::exp(-(r * r) / (0.22f * 0.22f));
    return std::min(1.0f, core + glow + 0.009f);
}

std::vector<std::vector<uint8_t>> StarTextures::MainAtlas() {
    // Cell (column, row) holds colour indices from column x 64 + row x 16; row 0 is at the top.
    std::array<Engine::Color, 8> cells;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 4; ++row) {
            Engine::Color sum(0, 0, 0, 0);
            for (int i = 0; i < 16; ++i) {
                const Engine::Color& c = ColorTableBV()[size_t(column * 64 + row * 16 + i)];
                sum.r += c.r / 16, sum.g += c.g / 16, sum.b += c.b / 16;
            }
            sum.a = 1;
            cells[size_t(column * 4 + row)] = sum;
        }
    return Mips(2 * kAtlasCell, 4 * kAtlasCell, [&](float u, float v) {
        const int column = std::min(1, int(u * 2)), row = 3 - std::min(3, int(v * 4));
        const float cu = u * 2 - float(column), cv = v * 4 - float(3 - row);
        Engine::Color c = cells[size_t(column * 4 + row)];
        c.a = Disc(2.0f * std::hypot(cu - 0.5f, cv - 0.5f));
        return c;
    });
}

std::vector<std::vector<uint8_t>> StarTextures::SecondDisc() {
    return Mips(kDiscSize, kDiscSize,
                [](float u, float v) { return Engine::Color(1, 1, 1, Disc(2.0f * std::hypot(u - 0.5f, v - 0.5f))); });
}
