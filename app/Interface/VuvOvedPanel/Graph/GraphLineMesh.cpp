/*
 * Records the current point of a curve and passes the base mesh a shift that cancels that point's
 * horizontal offset.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphLineMesh.h"

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

void GraphLineMesh::RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                                      const MathLib::Vector3D& current, const MathLib::Vector3D& shift) {
    CurrentX = current.x;
    CurrentY = current.y;
    const Engine::Vector3 scale = transform()->localScale();
    const double z = transform()->localPosition().z;
    // The offset is scaled because the node scales the mesh: a current x of 5000 at scale 2 needs
    // a shift of -10000. Height is left alone, so the curve still rises and falls.
    const MathLib::Vector3D shifted = shift - MathLib::Vector3D(CurrentX * scale.x, 0, 0) + MathLib::Vector3D(0, 0, z);
    TrackerLineMesh::RefreshParameters(jdUtc, from, firstVisible, lastVisible, current, shifted);
}

void GraphLineMesh::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GraphLineMesh>("Morvane.Noctilo.VuvOvedPanel.GraphLineMesh")
        .Inherit<TrackerLineMesh>();
}

} // namespace Morvane::Noctilo
