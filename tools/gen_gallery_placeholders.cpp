// Draws the gallery's placeholder pictures "Textures/Gallery/dummy_<side>": a
// framed mountain and sun, grey on dark, shown while a picture loads.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Rendering/Texture2D.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;

Color Grey(int level) { return {level / 255.0f, level / 255.0f, (level + 5) / 255.0f, 1.0f}; }

// The picture's colour at a point of the unit square, y down.
Color At(float x, float y) {
    const bool inFrame = x > 0.302f && x < 0.698f && y > 0.354f && y < 0.648f;
    if (!inFrame) return Grey(60);
    if (std::hypot(x - 0.6f, y - 0.43f) < 0.056f) return Grey(108);
    // Below both flanks of the peak.
    const bool mountain = y > 0.41f + (0.45f - x) * 1.2f && y > 0.41f + (x - 0.45f) * 1.19f;
    return mountain ? Grey(88) : Grey(73);
}

void Write(const fs::path& file, int side) {
    Engine::Texture2D texture(side, side, Engine::TextureFormat::RGBA32, false);
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px)
            // Pixel rows count from the bottom.
            texture.SetPixel(px, side - 1 - py, At((px + 0.5f) / side, (py + 0.5f) / side));
    auto png = texture.EncodeToPNG();
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_gallery_placeholders <output folder>\n");
        return 2;
    }
    for (int side : {142, 210, 480, 1024}) Write(fs::path(argv[1]) / ("dummy_" + std::to_string(side) + ".png"), side);
    return 0;
}
