#pragma once
#include "app/Interface/VuvOvedPanel/Graph/TrackerLineMesh.h"

namespace Morvane::Noctilo {

// The line of one altitude curve: shifted so the current date sits at the
// layer's horizontal origin, keeping the depth the provider gave the node,
// and remembering the current point (graph pixels) for the point sprite.
// Main thread only.
class GraphLineMesh : public TrackerLineMesh {
public:
    double CurrentX = 0;
    double CurrentY = 0;

    void RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                           const MathLib::Vector3D& current, const MathLib::Vector3D& shift) override;

    static void RegisterComponentType();
};

} // namespace Morvane::Noctilo
