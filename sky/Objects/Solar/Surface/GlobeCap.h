#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"

#include <memory>
#include <optional>

namespace Engine {
class Mesh;
}
namespace Morvane {
class LodResourceLoaderObject;
}

namespace Morvane::Sky {

// Draws the shared default globe as only the part its camera can see: a cap of
// the unit sphere in the body's own space, bounded by the horizon, so the
// outline keeps its quarter-pixel rim with a fraction of the sphere's
// triangles. The cap stands in for the loader's sphere on the mesh filter while
// every material's shader takes "_GlobeEye" (the camera in the body's space,
// w = 1 while the cap is drawn: each pixel then finds its own point of the
// sphere on its sight line). Any other mesh or shader is drawn as it is.
class GlobeCap : public Engine::Component {
public:
    static void RegisterComponentType();
    // Puts one beside the loader of a surface that may draw the default globe (once).
    static void Attach(LodResourceLoaderObject& loader);

    // Rim steps that keep a disc of `radius` pixels within a quarter pixel of its circle.
    static int SegmentsForRadius(double radius);
    // The part of the unit sphere seen from `eye` (w = 1: a point, |xyz| > 1;
    // w = 0: the unit direction towards a camera at infinity): a fan from the
    // point under the eye to `segments` points on the horizon. Its triangles lie
    // inside the sphere, so on every sight line the depth they write falls
    // between where the line enters and leaves it: anything outside the sphere
    // is in front or behind as it is of the sphere itself, and no inner rings
    // are needed. Null when the eye is not outside the sphere.
    static std::shared_ptr<Engine::Mesh> Build(const Engine::Vector4& eye, int segments);
    // The eye of a matrix taking local points to clip space, as Build takes it.
    static std::optional<Engine::Vector4> EyeOf(const Engine::Matrix4x4& localToClip);

    void OnWillRenderObject() override;
    void OnDisable() override;

    // The loader's sphere the cap stands in for; null while none does.
    const std::shared_ptr<Engine::Mesh>& sphere() const { return sphere_; }
    const std::shared_ptr<Engine::Mesh>& cap() const { return cap_; }
    int rebuilds() const { return rebuilds_; }

private:
    bool IsDefaultSphere(const std::shared_ptr<Engine::Mesh>& mesh) const;
    bool ShadersTakeTheCap() const;
    void Leave();
    void MarkEye(const Engine::Vector4& eye);

    std::shared_ptr<Engine::Mesh> sphere_, cap_;
    Engine::Vector4 builtEye_;
    int builtSegments_ = 0, rebuilds_ = 0;
};

} // namespace Morvane::Sky
