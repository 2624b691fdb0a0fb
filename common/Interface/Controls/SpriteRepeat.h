#pragma once
#include "common/Interface/Controls/Sprite.h"

namespace Morvane::Interface {

// The atlas rectangle tiled at its natural pixel size over the control, from
// the bottom-left corner, with a gap between tiles.
class SpriteRepeat : public Sprite {
public:
    Engine::Vector2 space;

    void UpdateMesh() override;
};

} // namespace Morvane::Interface
