#pragma once
#include "sky/Objects/Lines/LineMesh.h"

namespace Morvane::Noctilo {

// A line drawn flat in a control's plane: its points are the control's pixels
// around its centre, the node sits at the base point and the shader sizes its
// widths by the screen. Main thread only.
class PlaneLineMesh : public Sky::LineMesh {
public:
    double CurrentX = 0;
    double CurrentY = 0;

    void RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                           const MathLib::Vector3D& current, const MathLib::Vector3D& shift) override;
    void LateUpdate() override;

    static void RegisterComponentType();
};

} // namespace Morvane::Noctilo
