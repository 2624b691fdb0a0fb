#pragma once
#include "app/Objects/Lines/StaticLine.h"

namespace Morvane::Noctilo {

// The ecliptic ring: `eclipticPoints` points of the ecliptic at 1024 units, drawn
// until the zoom scale reaches 0.65, red in night mode.
class EclipticLine : public StaticLine {
public:
    int eclipticPoints = 360;

    // Ecliptic longitude and latitude (degrees) for obliquity epsilon to (right
    // ascension in hours, declination in degrees).
    static Engine::Vector2 CalcCoords(double lambda, double beta, double epsilon);
    static double RadiansToHours(double radians);
    // ((0.65 - scale) x 1.5, clamped to 0..1)^4; 0 below 0.05.
    static float ScaleAlpha(float scale);
    // The ring in the astronomical frame (obliquity 0: the plane y = 0).
    static std::vector<Engine::Vector3> RingPoints(int count);
    // (fade, gb, gb, fade x alpha) with gb 0 in night mode, else fade.
    static Engine::Color LineColor(float fade, bool night, float lineAlpha);
    // A frame: the close view's fade squared, the zoom's ScaleAlpha while the ring is
    // switched on (else nothing shows), `lineWidth` times the pixel scale.
    void Refresh(float infoFade, float scale, bool switchedOn, float pixelScale);
};

} // namespace Morvane::Noctilo
