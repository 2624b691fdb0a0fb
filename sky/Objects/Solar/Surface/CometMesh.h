#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

namespace Morvane::Sky {

// One comet tail: a strip of 1025 rows, one unit wide, spaced densely near the
// head, widening and drifting sideways along its length and bending along an
// arc. The tail surface sets the four shape values each frame; the strip is
// rebuilt only when one of them moves by more than 0.1 %. Main thread only.
class CometMesh : public Engine::Component {
public:
    static constexpr int N = 1025;
    static constexpr float aspect = 0.5f;
    static constexpr int kVertexCount = 3 * N - 1;

    std::shared_ptr<Engine::Material> material;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float yscale = 1.0f;
    float xscale = 1.0f;
    float xshift = 0.0f;
    float curve = 0.0f;
    Engine::Vector4 values;
    float head1 = 30.0f;
    float head2 = 60.0f;
    int yhead = 120;

    static void RegisterComponentType();
    // min(|a|, |b|) x 0.001 < |a - b|.
    static bool Differ(float a, float b);

    void Awake() override;
    void Update() override { Rebuild(); }
    // Rebuilds the strip when a shape value moved; true when it did.
    bool Rebuild();
    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }
    int Rebuilds() const { return rebuilds_; }

private:
    void Upload(bool withTopology);

    std::vector<Engine::Vector3> vertices_;
    int rebuilds_ = 0;
};

} // namespace Morvane::Sky
