#pragma once
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {

// The appearance of an alert (backdrop, box growth, content fade), driven by
// the alert's progress from 0 to 1. Box size in points.
class IPanelAnimation {
public:
    virtual ~IPanelAnimation() = default;
    virtual void Init(Engine::Vector2 boxSize) = 0;
    virtual void UpdateAnimationState(float progress) = 0;
    virtual bool IsInitComplete() const = 0;
    virtual bool IsAnimationComplete() const = 0;
};

} // namespace Morvane::Interface
