#pragma once
#include <utility>

namespace Morvane::Sky {

// Index arithmetic of the cube-face grid: the quadtree (Morton) order of grid
// cells and tiles, and the grid vertices at a tile's corners. A face grid of
// mesh level M has 2^M + 1 vertices per side, row-major.
class ObjUtils {
public:
    // Bit 2k holds bit k of x, bit 2k+1 bit k of y; x and y below 2^15.
    static int XYToIndex(int x, int y);
    static std::pair<int, int> IndexToXY(int index);
    // The corners v0 (x, y), v1 (one step along the row), v2 (one step along the
    // column) and v3 of tile (x, y) of `level`.
    static void GetTileVertices(int x, int y, int level, int meshLevel, int out[4]);
    static void GetVerticesByXY(int x, int y, int meshLevel, int out[4]);
    // (first cell, cell count) of a tile's cells in quadtree order.
    static std::pair<int, int> GetArrayRange(int index, int level, int meshLevel);
    // Binary digits of x; 0 for 0.
    static int LevelByX(int x);
};

} // namespace Morvane::Sky
