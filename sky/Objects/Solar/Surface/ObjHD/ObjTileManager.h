#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"

namespace Morvane::Sky {

// The tile pool of one layer: owns every tile it ever made, so a tile pointer
// stays valid as long as the pool. Main thread only.
class ObjTileManager {
public:
    ObjTile* Activate();
    void Deactivate(ObjTile* tile);

    std::vector<ObjTile*> active, inactive;
    std::string name;

private:
    std::vector<std::unique_ptr<ObjTile>> tiles_;
};

} // namespace Morvane::Sky
