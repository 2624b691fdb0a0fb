#include "app/Objects/Other/SkySafeZoneControl.h"

#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void SkySafeZoneControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkySafeZoneControl>("Morvane.Noctilo.SkySafeZoneControl");
}

void SkySafeZoneControl::BaseLayout() {
    const Insets insets = SafeZones::GetNativeSafeZoneInsets();
    BorderMin = Engine::Vector2(insets.left, insets.bottom);
    BorderMax = Engine::Vector2(insets.right, insets.top);
}

void SkySafeZoneControl::ApplySkyRule(const Engine::Vector2& borderMin, Engine::Vector2& borderMax) {
    if (borderMax.y == 0) borderMax.y = borderMin.y;
}

void SkySafeZoneControl::OnLayout() {
    BaseLayout();
    ApplySkyRule(BorderMin, BorderMax);
}

} // namespace Morvane::Noctilo
