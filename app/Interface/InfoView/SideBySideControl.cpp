/*
 * Divides a control's area between two children on each layout, stacking them when it is taller
 * than wide and placing them in a row otherwise.
 */
#include "app/Interface/InfoView/SideBySideControl.h"

#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo::InfoView {

void SideBySideControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SideBySideControl>("Morvane.Noctilo.InfoView.SideBySideControl")
        .Inherit<Interface::Control>()
        .Field("portraitRatio", &SideBySideControl::portraitRatio)
        .Field("landscapeRatio", &SideBySideControl::landscapeRatio);
}

void SideBySideControl::OnLayout() {
    Control::OnLayout();
    const Engine::Vector2 points = size / (PixelScale() > 0 ? PixelScale() : 1);
    if (points.x * points.x + points.y * points.y < 1e-10f || !first || !second) return;
    // A square control counts as wide, because the comparison is strict.
    const bool portrait = points.x < points.y;
    const Engine::Vector2 ratio = portrait ? portraitRatio : landscapeRatio;
    const float sum = ratio.x + ratio.y;
    // Guards the divisions below; the children then keep their earlier sizes.
    if (sum <= 0) return;
    first->Anchor = second->Anchor = {MIN_SIDE, MAX_SIDE};
    first->BorderMin = first->BorderMax = {0, 0};
    // A 400 by 800 control with the ratio 1:3 gives heights of 200 and 600, and the second child
    // is offset by the first one's 200. On an 800 by 400 control the same ratio splits the width
    // instead.
    if (portrait) {
        first->DesignSize = {points.x, points.y * ratio.x / sum};
        second->DesignSize = {points.x, points.y * ratio.y / sum};
        second->BorderMin = {0, 0};
        second->BorderMax = {0, first->DesignSize.y};
    } else {
        first->DesignSize = {points.x * ratio.x / sum, points.y};
        second->DesignSize = {points.x * ratio.y / sum, points.y};
        second->BorderMin = {first->DesignSize.x, 0};
        second->BorderMax = {0, 0};
    }
}

} // namespace Morvane::Noctilo::InfoView
