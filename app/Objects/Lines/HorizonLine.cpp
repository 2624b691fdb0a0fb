/*
 * Fades the horizon ring over time and supplies its points; Refresh steps alpha before showing it,
 * so a frame uses its own new value.
 */
#include "app/Objects/Lines/HorizonLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

bool HorizonLine::NeedToDraw(bool anyLayerOn, bool infoAnimating, float domeZoomAlpha) {
    // With no layer on, the line is wanted whatever the other two inputs say.
    if (!anyLayerOn) return true;
    return !infoAnimating && domeZoomAlpha < 0.1f;
}

void HorizonLine::Step(float deltaTime, bool needToDraw) {
    // The clamp stops long frames from overshooting: 0.9 plus a step of 0.3 ends at 1.
    alpha = std::clamp(alpha + deltaTime * Speed(needToDraw), 0.0f, 1.0f);
}

void HorizonLine::ApplyInfoFade(float infoFade) { ShowFaded(infoFade, alpha, lineWidth); }

void HorizonLine::Refresh(float deltaTime, bool needToDraw, float infoFade) {
    Step(deltaTime, needToDraw);
    ApplyInfoFade(infoFade);
}

std::vector<Engine::Vector3> HorizonLine::RingPoints() {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < 100; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 100.0;
        points.emplace_back(static_cast<float>(1024.0 * std::cos(a)), 0.0f, static_cast<float>(1024.0 * std::sin(a)));
    }
    return points;
}

} // namespace Morvane::Noctilo
