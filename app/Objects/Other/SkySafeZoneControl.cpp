/*
 * Runs the base layout first, since the sky rule works on the borders it sets.
 */
#include "app/Objects/Other/SkySafeZoneControl.h"

#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void SkySafeZoneControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkySafeZoneControl>("Morvane.Noctilo.SkySafeZoneControl")
        .Inherit<Interface::SafeZoneControl>();
}

void SkySafeZoneControl::ApplySkyRule(const Engine::Vector2& borderMin, Engine::Vector2& borderMax) {
    // Lower 34 and upper 0 give 34 for both; an upper border of 20 stays 20.
    if (borderMax.y == 0) borderMax.y = borderMin.y;
}

void SkySafeZoneControl::OnLayout() {
    SafeZoneControl::OnLayout();
    ApplySkyRule(BorderMin, BorderMax);
}

} // namespace Morvane::Noctilo
