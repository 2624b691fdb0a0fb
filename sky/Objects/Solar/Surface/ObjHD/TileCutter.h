#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::Sky {

// Cuts longitude-latitude maps (u east from longitude -180, v north, row 0 at
// the bottom, as the globe reads them) into the cube-face tiles of the
// high-resolution globe and writes them as a tile pack. Each tile pixel takes
// the map's colour in the direction the face grid puts it, so a tile drawn
// with its own texture coordinates shows what the globe shows there.
class TileCutter {
public:
    struct Map {
        int width = 0, height = 0;
        std::vector<Engine::Color32> pixels; // row 0 at the bottom
        Engine::Color32 Sample(double u, double v) const;
    };
    struct Layer {
        std::string property; // "_MainTex", "_BumpTex", "_CloudsTex"
        Map map;
    };

    // The deepest level a map of this width fills without enlarging it.
    static int DeepestLevel(int mapWidth, int tileSize = 256);
    // One tile's pixels, row 0 at the bottom.
    static std::vector<Engine::Color32> CutTile(const Map& map, int faceIndex, int level, int x, int y, int tileSize);
    // Top row first, baseline JPEG.
    static std::vector<uint8_t> EncodeJpeg(const std::vector<Engine::Color32>& pixels, int size, int quality = 88);
    // Every tile of levels 0..maxLevel of every layer into base.index / base.data.
    static bool WritePack(const std::string& base, int maxLevel, const std::vector<Layer>& layers, int tileSize = 256);
};

} // namespace Morvane::Sky
