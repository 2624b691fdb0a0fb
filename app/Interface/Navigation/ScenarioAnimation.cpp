/*
 * Turns an entry style and a progress into opacity, borders or width of a panel. Each call sets
 * the values outright from the progress and keeps nothing between calls, so a caller can play it
 * forward, backward or from any point.
 */
#include "app/Interface/Navigation/ScenarioAnimation.h"

#include <stdexcept>

#include "app/Interface/Navigation/INavigationPanel.h"
#include "common/Interface/SafeZone/SafeZones.h"

namespace Morvane::Noctilo::Navigation {

AnimationType ScenarioAnimation::TypeOf(const Interface::Control* control) {
    auto* panel = dynamic_cast<const INavigationPanel*>(control);
    return panel ? panel->AnimationType() : AnimationType::Alpha;
}

void ScenarioAnimation::ShowAnimation(AnimationType type, Interface::Panel* q, float p) {
    if (!q) return;
    switch (type) {
    case AnimationType::Alpha: q->alpha = p; return;
    case AnimationType::Bottom: {
        float h = q->get_size(true).y;
        // A panel without a height of its own yet would not move, so the parent's height stands
        // in. With h = 800 and p = 0.25 the borders become 600 and -600: a shift, with the height
        // unchanged.
        if (h == 0)
            if (Interface::Control* parent = q->get_parent()) h = parent->get_size(true).y;
        q->BorderMax.y = (1 - p) * h;
        q->BorderMin.y = -(1 - p) * h;
        return;
    }
    case AnimationType::Left:
    case AnimationType::Right: {
        Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
        float inset = type == AnimationType::Left ? insets.left : insets.right;
        float w = q->PanelWidth() + inset / q->PixelScale();
        (type == AnimationType::Left ? q->BorderMin.x : q->BorderMax.x) = (p - 1) * w;
        q->DesignSize.x = w;
        return;
    }
    case AnimationType::Custom: q->UpdateAppearanceProgress(p); return;
    }
    throw std::out_of_range("ScenarioAnimation.ShowAnimation: unknown animation type");
}

} // namespace Morvane::Noctilo::Navigation
