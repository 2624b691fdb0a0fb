#pragma once
#include "common/Interface/Controls/SpriteBase.h"

namespace Morvane::Interface {

// One quad showing the atlas rectangle over the control's size.
class Sprite : public SpriteBase {
public:
    void UpdateMesh() override;
};

} // namespace Morvane::Interface
