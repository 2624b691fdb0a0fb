#pragma once
#include <vector>

#include "common/Interface/Controls/SpriteBase.h"

namespace Morvane::Interface {

// A nine-slice sprite: the borders keep their size while the middle stretches.
// Borders are points on screen and 1x texture pixels in the atlas.
class Sprite9 : public SpriteBase {
public:
    float BorderLeft = 0, BorderRight = 0, BorderTop = 0, BorderBottom = 0;

    void UpdateMesh() override;

    // The 54 indices of the 4 by 4 grid, the centre cell last.
    static const std::vector<int>& Triangles();
};

} // namespace Morvane::Interface
