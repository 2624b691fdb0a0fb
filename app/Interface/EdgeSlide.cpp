/*
 * Moves a border at constant speed and derives from its position before the step whether the
 * control stays active.
 */
#include "app/Interface/EdgeSlide.h"

#include <algorithm>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Noctilo::EdgeSlide {

float SlideBorder(float border, bool shown, float extent, float dt) {
    // With extent 100 and dt 0.1 the step is 20, so hiding from -90 ends at -100.
    const float target = shown ? 0.0f : -extent, step = 2 * extent * dt;
    if (border < target) return std::min(target, border + step);
    return std::max(target, border - step);
}

bool Active(float borderBefore, bool shown, float extent) { return shown || borderBefore > -extent; }

void Slide(Interface::Control& control, float& border, bool shown, float dt) {
    const float width = control.DesignSize.x, before = border;
    border = SlideBorder(before, shown, width, dt);
    control.SetActive(Active(before, shown, width));
}

} // namespace Morvane::Noctilo::EdgeSlide
