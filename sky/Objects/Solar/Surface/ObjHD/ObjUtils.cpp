/*
 * Converts between grid positions, quadtree indices and vertex numbers by bit and shift
 * arithmetic.
 */
#include "sky/Objects/Solar/Surface/ObjHD/ObjUtils.h"

namespace Morvane::Sky {

int ObjUtils::XYToIndex(int x, int y) {
    int index = 0;
    // x = 3, y = 1 gives bits 0 and 2 from x and bit 1 from y, so 7.
    for (int k = 0; k < 15; ++k) index |= ((x >> k) & 1) << (2 * k) | ((y >> k) & 1) << (2 * k + 1);
    return index;
}

std::pair<int, int> ObjUtils::IndexToXY(int index) {
    int x = 0, y = 0;
    for (int k = 0; k < 15; ++k) {
        x |= ((index >> (2 * k)) & 1) << k;
        y |= ((index >> (2 * k + 1)) & 1) << k;
    }
    return {x, y};
}

void ObjUtils::GetTileVertices(int x, int y, int level, int meshLevel, int out[4]) {
    // The level must not exceed meshLevel. Tile (1, 1) of level 1 at mesh level 3 has s = 4, v = 9
    // and corners 40, 44, 76, 80.
    const int s = 1 << (meshLevel - level);
    const int v = (1 << meshLevel) + 1;
    out[0] = x * s + y * s * v;
    out[1] = out[0] + s;
    out[2] = out[0] + s * v;
    out[3] = out[1] + s * v;
}

void ObjUtils::GetVerticesByXY(int x, int y, int meshLevel, int out[4]) {
    GetTileVertices(x, y, meshLevel, meshLevel, out);
}

std::pair<int, int> ObjUtils::GetArrayRange(int index, int level, int meshLevel) {
    // Index 2 of level 1 at mesh level 3 covers 16 cells from cell 32.
    const int count = 1 << (2 * (meshLevel - level));
    return {index * count, count};
}

int ObjUtils::LevelByX(int x) {
    int n = 0;
    for (; x > 0; x >>= 1) ++n;
    return n;
}

} // namespace Morvane::Sky
