#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// Content designed at InitialSize, scaled through the node's local scale to
// whatever size the layout gives; children lay out against the design size.
class ScalingPanel : public Control {
public:
    Engine::Vector2 get_size(bool in_points) const override;
    void OnLayout() override;
};

} // namespace Morvane::Interface
