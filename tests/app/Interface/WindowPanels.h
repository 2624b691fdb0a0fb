#pragma once
// What the window tests ask of the interface: where to click a control and
// which panel the navigation shows.
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Screen.h"

namespace AppTestSupport {

// A control's centre in pixels from the bottom-left, as the window's clicks count them.
inline Engine::Vector2 ScreenCentre(const Morvane::Interface::Control* c) {
    return Engine::Vector2(c->position.x + Engine::Screen::width() / 2.0f,
                           c->position.y + Engine::Screen::height() / 2.0f);
}

inline Morvane::Noctilo::Navigation::NavigationManager* Navigation() {
    return Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
}

} // namespace AppTestSupport
