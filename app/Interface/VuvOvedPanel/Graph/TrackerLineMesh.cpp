/*
 * Extends the trajectory line so that each parameter refresh also corrects for the node's scale
 * and passes camera height and aspect to the line's material. The base class does its refresh
 * first with the corrected shift, then the two shader values are written, taken from the fields or
 * worked out from the viewer.
 */
#include "app/Interface/VuvOvedPanel/Graph/TrackerLineMesh.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Noctilo {

const std::string& TrackerLineMesh::HeightId() {
    static const std::string id = "_CameraHeight";
    return id;
}

const std::string& TrackerLineMesh::AspectId() {
    static const std::string id = "_CameraAspect";
    return id;
}

void TrackerLineMesh::RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                                        const MathLib::Vector3D& current, const MathLib::Vector3D& shift) {
    // A scaled line node would otherwise drift from its base point.
    const double scaleX = transform()->localScale().x;
    // At scale 2 a base point of (10, 0, 0) adds (10, 0, 0) to the shift; at scale 1 nothing is
    // added. Just the x scale is read, so the node is expected to be scaled uniformly.
    MathLib::Vector3D shifted = shift + BasePosition() * (scaleX - 1);
    Sky::LineMesh::RefreshParameters(jdUtc, from, firstVisible, lastVisible, current, shifted);
    auto m = OwnMaterial();
    if (!m) return;
    const double viewerHeight = viewer ? viewer->Height() : 0.0;
    const int screenWidth = Engine::Screen::width();
    // With neither a positive field nor a viewer, the height handed over is 0.
    m->SetFloat(HeightId(), CameraHeight > 0 ? CameraHeight : static_cast<float>(viewerHeight));
    m->SetFloat(AspectId(), CameraAspect > 0 ? CameraAspect
                                             : static_cast<float>(screenWidth > 0 ? viewerHeight / screenWidth : 1.0));
}

void TrackerLineMesh::RegisterComponentType() {
    // The registered names are strings of their own, so renaming the class or a field in C++
    // leaves them as they were.
    Engine::ComponentRegistry::Register<TrackerLineMesh>("Morvane.Noctilo.VuvOvedPanel.TrackerLineMesh")
        .Inherit<Sky::LineMesh>()
        .Field("CameraHeight", &TrackerLineMesh::CameraHeight)
        .Field("CameraAspect", &TrackerLineMesh::CameraAspect);
}

} // namespace Morvane::Noctilo
