/*
 * Polls the screen size on each Update; the stored size is replaced before the event goes out, so
 * a nested Update returns early.
 */
#include "common/Interface/Orientation.h"

#include "platform/Core/Screen.h"

namespace Morvane::Interface {

void Orientation::Update() {
    int w = Engine::Screen::width(), h = Engine::Screen::height();
    if (w == _previousScreenWidth && h == _previousScreenHeight) return;
    bool first = _previousScreenWidth == UNDEFINED_SIZE && _previousScreenHeight == UNDEFINED_SIZE;
    _previousScreenWidth = w;
    _previousScreenHeight = h;
    if (!first) OrientationChanged.Raise();
}

} // namespace Morvane::Interface
