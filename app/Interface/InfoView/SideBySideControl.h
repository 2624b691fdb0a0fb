#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo::InfoView {

// Two child controls one above the other on a tall control and side by side
// on a wide one, sharing the length by the orientation's ratio.
class SideBySideControl : public Interface::Control {
public:
    Interface::Control *first = nullptr, *second = nullptr;
    Engine::Vector2 portraitRatio{1, 1}, landscapeRatio{1, 1};

    static void RegisterComponentType();
    void OnLayout() override;
};

} // namespace Morvane::Noctilo::InfoView
