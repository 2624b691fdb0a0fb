#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Noctilo {

// A fixed line of the sky (the horizon and ecliptic rings) as a screen-space strip:
// four vertices per point, the previous point in the normal, the next in the
// tangent (w +1 at the first and -1 at the last point of an open line), corners in
// uv and the line's colours by point. The width is the shader's, so zooming and
// turning never rebuild the mesh. The arrays are kept and reused while the point
// count allows. Main thread only.
class StaticLine : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> material;
    float lineWidth = 10.0f;
    std::vector<Engine::Color> lineColors = {Engine::Color(1, 1, 1, 1), Engine::Color(1, 0, 0, 1)};
    bool cyclic = true;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    std::optional<float> infoFade;

    virtual void GenerateMesh(const std::vector<Engine::Vector3>& points);
    // The line family's scene fields (ecliptic and horizon rings included).
    static void RegisterComponentType();
    void Awake() override;
    std::shared_ptr<Engine::Mesh> mesh() const;

protected:
    // A frame's colour and width on the material: the close view's fade (1 in the sky, 0 once an
    // object's close view is open) squared, times the line's own alpha; night mode's red is the
    // shader's. A line with nothing left to show is not drawn at all, since the transparent sort
    // may put it after a body, over its disc.
    void ShowFaded(float infoFade, float lineAlpha, float width);

    std::vector<Engine::Vector3> vertices_, normals_;
    std::vector<Engine::Vector4> tangents_;
    std::vector<Engine::Vector2> uv_;
    std::vector<Engine::Color> colors_;
    std::vector<int> indices_;
};

} // namespace Morvane::Noctilo
