#pragma once
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface::SliderAxis {

// One component of a vector: x for 0, y for 1.
inline float Get(Engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void Set(Engine::Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
// The screen's extent along the axis, pixels.
float ScreenExtent(int axis);
// The touch along the axis relative to the start of a centred span of `length` pixels.
float FromSpanStart(const Control& c, Engine::Vector2 screenPos, int axis, float length);
// The control's rectangle lengthened along the axis by `extra` pixels.
bool HitLengthened(const Control& c, Engine::Vector2 screenPos, int axis, float extra);
// Shows or hides a control's node, only when that changes it.
void SetActiveIfNeeded(Control* c, bool active);

} // namespace Morvane::Interface::SliderAxis
