// Draws the selection overlays' pictures: the sheet "arrows@<scale>" (128 x 128
// at 1x, measured from the top-left) with the mark's chevron in x 33..63,
// y 97..127 pointing down toward the marked object and the border arrow in
// x 65..95, y 97..127 pointing up; and the finder reticle's mip images
// "Telrad/0.png" (smallest) to "Telrad/<n>.png" (512 x 512): three rings of
// 4, 2 and 0.5 degrees across on a 4-degree square, white on transparent.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace {

float Cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

// Signed distance to a triangle (negative inside).
float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [&](float x0, float y0, float x1, float y1) {
        float ex = x1 - x0, ey = y1 - y0, len = std::sqrt(ex * ex + ey * ey);
        return ((px - x0) * ey - (py - y0) * ex) / len;
    };
    float d1 = edge(ax, ay, bx, by), d2 = edge(bx, by, cx, cy), d3 = edge(cx, cy, ax, ay);
    // Winding either way.
    float inside = std::max({d1, d2, d3}), outside = std::max({-d1, -d2, -d3});
    return std::min(inside, outside);
}

// Alpha of the sheet at 1x coordinates (x right, y down) for a pixel of `pixel` 1x units.
float Sheet(float x, float y, float pixel) {
    if (x >= 33 && x < 63 && y >= 97 && y < 127) // chevron, tip down
        return Cover(Triangle(x, y, 36, 103, 60, 103, 48, 123), pixel);
    if (x >= 65 && x < 95 && y >= 97 && y < 127) { // arrow, tip up
        float head = Triangle(x, y, 80, 99, 92, 113, 68, 113);
        float sx = std::abs(x - 80) - 3.5f, sy = std::abs(y - 118.5f) - 6.5f;
        float shaft = std::max(sx, sy);
        return Cover(std::min(head, shaft), pixel);
    }
    return 0;
}

// Alpha of the reticle at u, v in -1..1 (the square spans 4 degrees).
float Reticle(float u, float v, float pixel) {
    float r = std::sqrt(u * u + v * v);
    float a = 0;
    for (float ring : {0.98f, 0.5f, 0.125f}) a = std::max(a, Cover(std::abs(r - ring) - 0.012f, pixel));
    return a;
}

bool Write(const std::filesystem::path& path, int n, const std::function<float(float, float)>& alpha) {
    Engine::Texture2D tex(n, n, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> px(static_cast<size_t>(n) * n);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const float a = alpha(col + 0.5f, row + 0.5f);
            // Texture rows run from the bottom; the pictures are measured from the top.
            px[static_cast<size_t>(n - 1 - row) * n + col] =
                Engine::Color32(255, 255, 255, static_cast<uint8_t>(std::lround(a * 255)));
        }
    tex.SetPixels32(px);
    auto png = tex.EncodeToPNG();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) std::fprintf(stderr, "gen_selection_overlays: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_selection_overlays <Textures folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "Interface");
    std::filesystem::create_directories(out / "Telrad");
    for (float scale : {1.0f, 1.5f, 2.0f, 3.0f}) {
        const int n = static_cast<int>(std::lround(128 * scale));
        char name[32];
        std::snprintf(name, sizeof name, "arrows@%g.png", scale);
        if (!Write(out / "Interface" / name, n,
                   [&](float x, float y) { return Sheet(x / scale, y / scale, 1 / scale); }))
            return 1;
    }
    // Level 0 is the smallest image, as the mip loader reads them.
    int level = 0;
    for (int n = 4; n <= 512; n *= 2, ++level) {
        const float pixel = 2.0f / n;
        if (!Write(out / "Telrad" / (std::to_string(level) + ".png"), n,
                   [&](float x, float y) { return Reticle(x * pixel - 1, 1 - y * pixel, std::max(pixel, 0.02f)); }))
            return 1;
    }
    return 0;
}
