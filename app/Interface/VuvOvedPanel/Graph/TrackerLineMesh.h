#pragma once
#include "sky/Objects/Lines/LineMesh.h"

#include <string>

namespace Morvane::Noctilo {

// A trajectory line that hands the line shader the height and aspect of the
// camera it is seen through, so an interface graph keeps its line widths.
// Values of 0 or less ask the viewer. Main thread only.
class TrackerLineMesh : public Sky::LineMesh {
public:
    static const std::string& HeightId();
    static const std::string& AspectId();

    // Pixels, and height over width.
    float CameraHeight = 0;
    float CameraAspect = 0;

    void RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                           const MathLib::Vector3D& current, const MathLib::Vector3D& shift) override;

    static void RegisterComponentType();
};

} // namespace Morvane::Noctilo
