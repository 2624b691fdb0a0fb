/*
 * Lends out tiles, longest idle first, and makes a new one only when none is waiting.
 */
#include "sky/Objects/Solar/Surface/ObjHD/ObjTileManager.h"

#include <algorithm>

namespace Morvane::Sky {

ObjTile* ObjTileManager::Activate() {
    if (inactive.empty()) {
        tiles_.push_back(std::make_unique<ObjTile>());
        inactive.push_back(tiles_.back().get());
    }
    ObjTile* tile = inactive.front();
    inactive.erase(inactive.begin());
    active.push_back(tile);
    return tile;
}

void ObjTileManager::Deactivate(ObjTile* tile) {
    // Return a tile only once; listed twice, it could be lent to two users.
    inactive.push_back(tile);
    active.erase(std::remove(active.begin(), active.end(), tile), active.end());
}

} // namespace Morvane::Sky
