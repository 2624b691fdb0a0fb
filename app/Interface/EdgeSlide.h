#pragma once

namespace Morvane::Interface {
class Control;
}

// Controls of the main screen that come in from a screen edge: one border slides
// between 0 (on screen) and minus the control's extent across that edge (off it), at
// two extents a second, and the control goes inactive once it has rested off screen.
// Main thread.
namespace Morvane::Noctilo::EdgeSlide {

// One frame of the slide of `border` towards 0 (shown) or minus `extent` (hidden).
float SlideBorder(float border, bool shown, float extent, float dt);
// Whether the control stays active this frame: it goes once it rested at its hidden
// border the frame before, and comes back as soon as it is asked for.
bool Active(float borderBefore, bool shown, float extent);
// One frame of both for `control`, sliding by `border` (one of its own borders) across
// its design width.
void Slide(Interface::Control& control, float& border, bool shown, float dt);

} // namespace Morvane::Noctilo::EdgeSlide
