/*
 * Moves the shown attitude toward the newest one by a weight that grows with its distance from a
 * running average, so small shakes barely count.
 */
#include "starspotter/Sensors/Gyrocompass/RotationStabilization.h"

#include <algorithm>
#include <cmath>

#include "platform/Core/Screen.h"

namespace Morvane::StarSpotter {

double RotationStabilization::Coverage(float cameraFOV) {
    double t = std::tan(cameraFOV / 2.0 * 0.017453292519943295);
    int w = Engine::Screen::width(), h = Engine::Screen::height();
    if (w < h) t *= double(w) / double(h);
    return std::clamp((t - 0.00872686779075879) / 0.25922232464036393, 0.0, 1.0);
}

const RotationStabilization::Q& RotationStabilization::Update(bool realityOn, const Q& rotation, float cameraFOV) {
    double c = Coverage(cameraFOV);
    double b = 0.2 * c + 0.05 * (1.0 - c);
    avgRotation = avgRotation ? Q::Slerp(*avgRotation, rotation, b) : rotation;
    if (realityOn) {
        // Keeping dstRotation current here lets smoothing resume from the last attitude shown.
        dstRotation = rotation;
        return dstRotation;
    }
    double angle = Q::Angle(dstRotation, *avgRotation);
    // With c at 1 the weight is full from an angle of about 0.0175, with c at 0 from about 0.0524.
    double s = std::clamp((c / 0.017453292519943295 + (1.0 - c) / 0.05235987755982989) * std::abs(angle), 0.0, 1.0);
    double w = b * (0.5 - 0.5 * std::cos(s * 3.14159265358979323846));
    dstRotation = Q::Slerp(dstRotation, rotation, w);
    return dstRotation;
}

} // namespace Morvane::StarSpotter
