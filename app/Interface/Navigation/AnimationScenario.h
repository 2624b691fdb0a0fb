#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Panel.h"
#include "math/Curve.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo::Navigation {

// One transition between two controls (either may be absent), drawn by Update
// at a progress from 0 to 1; the animation controller calls the hooks in order.
class AnimationScenario {
public:
    virtual ~AnimationScenario() = default;

    Engine::Vector2 SlideDeltaPos;
    Interface::Panel* FromPanel = nullptr;
    Interface::Panel* ToPanel = nullptr;
    MathLib::Curve Curve = MathLib::Curve::InOutCubic;
    float Time = 1; // seconds

    virtual void UpdateInitialState(Interface::Control* from, Interface::Control* to) {
        FromPanel = dynamic_cast<Interface::Panel*>(from);
        ToPanel = dynamic_cast<Interface::Panel*>(to);
    }
    virtual void UpdateRightBeforeAnimation(Interface::Control* from, Interface::Control* to) { (void)from, (void)to; }
    virtual void UpdateRightAfterAnimation(Interface::Control* from, Interface::Control* to, bool recalc) {
        (void)from, (void)to, (void)recalc;
        Update(1);
    }
    virtual void RecalcFinishUpdate() {}
    virtual void Update(float progress) = 0;
};

} // namespace Morvane::Noctilo::Navigation
