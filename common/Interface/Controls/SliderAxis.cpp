/*
 * Lets slider code work on either axis, and converts touches measured from a screen corner to
 * coordinates measured from the screen's centre.
 */
#include "common/Interface/Controls/SliderAxis.h"

#include "platform/Core/Screen.h"

namespace Morvane::Interface::SliderAxis {

float ScreenExtent(int axis) {
    return static_cast<float>(axis == 0 ? Engine::Screen::width() : Engine::Screen::height());
}

float FromSpanStart(const Control& c, Engine::Vector2 screenPos, int axis, float length) {
    // On a 1000 pixel wide screen, a touch at 600 is 100 from the centre; for a control at 0 and a
    // length of 300 the result is 250.
    return Get(screenPos, axis) - ScreenExtent(axis) / 2 - (Get(c.position, axis) - length / 2);
}

bool HitLengthened(const Control& c, Engine::Vector2 screenPos, int axis, float extra) {
    Engine::Vector2 sz = c.size;
    Set(sz, axis, Get(sz, axis) + extra);
    return Control::InRect(c.position, sz, screenPos);
}

void SetActiveIfNeeded(Control* c, bool active) {
    if (c && c->sceneObject()->activeSelf() != active) c->sceneObject()->SetActive(active);
}

} // namespace Morvane::Interface::SliderAxis
