/*
 * Computes the ecliptic ring's points, its colour and its opacity by zoom. RingPoints goes through
 * CalcCoords and turns the hours and degrees it returns back into angles for a sphere of radius
 * 1024.
 */
#include "app/Objects/Lines/EclipticLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
} // namespace

// For lambda 90, beta 0 and epsilon 23.4 this gives 6 hours and 23.4 degrees.
Engine::Vector2 EclipticLine::CalcCoords(double lambda, double beta, double epsilon) {
    const double l = lambda * kDeg, b = beta * kDeg, e = epsilon * kDeg;
    double ra = RadiansToHours(std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)));
    // atan2 yields -12 to 12 hours; -6 becomes 18.
    if (ra < 0) ra += 24.0;
    const double dec = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kDeg;
    return Engine::Vector2(static_cast<float>(ra), static_cast<float>(dec));
}

double EclipticLine::RadiansToHours(double radians) { return radians * 12.0 / std::numbers::pi; }

float EclipticLine::ScaleAlpha(float scale) {
    const float x = std::clamp((0.65f - scale) * 1.5f, 0.0f, 1.0f);
    const float a = x * x * x * x;
    // Scale 0.3 gives x = 0.525 and about 0.076, which is kept; scale 0.35 gives x = 0.45 and
    // about 0.041, which becomes 0.
    return a < 0.05f ? 0.0f : a;
}

std::vector<Engine::Vector3> EclipticLine::RingPoints(int count) {
    std::vector<Engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 c = CalcCoords(i * 360.0 / (count + 1), 0, 0);
        // The sky's polar form: (-sin a cos t, sin t, cos a cos t) of the hour and declination angles.
        const double a = c.x * std::numbers::pi / 12.0, t = c.y * kDeg;
        points.emplace_back(static_cast<float>(-std::sin(a) * std::cos(t) * 1024.0),
                            static_cast<float>(std::sin(t) * 1024.0),
                            static_cast<float>(std::cos(a) * std::cos(t) * 1024.0));
    }
    return points;
}

Engine::Color EclipticLine::LineColor(float fade, bool night, float lineAlpha) {
    const float gb = night ? 0.0f : 1.0f;
    // Fade 0.5 with line alpha 0.8 at night gives (0.5, 0, 0, 0.4).
    return Engine::Color(fade, gb * fade, gb * fade, fade * lineAlpha);
}

void EclipticLine::Refresh(float infoFade, float scale, bool switchedOn, float pixelScale) {
    // Switching off passes zero opacity instead of skipping the call, so ShowFaded still runs.
    ShowFaded(infoFade, switchedOn ? ScaleAlpha(scale) : 0.0f, lineWidth * pixelScale);
}

} // namespace Morvane::Noctilo
