#pragma once
#include "math/IndexedDeque.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Sky {

class ITrajectoryObject;
class IViewer;

// Draws a sampled path as screen-facing quads: every sample sits on four
// vertices with the previous sample in the normal, the next in the tangent's
// xyz and its absolute index in the tangent's w. The line shader tells the
// past (a line) from the future (dots) by "_From", "_FirstVisible" and
// "_LastVisible", so trimming and extending a path never renumbers it and a
// frame without new samples only moves the node and sets four values. Vertices
// are single precision about a double base point. Buffers are kept and reused
// while large enough. Main thread only.
class LineMesh : public Engine::Component {
public:
    // Set by the owning trajectory, which outlives the line's use of them.
    ITrajectoryObject* trajectoryObject = nullptr;
    const IViewer* viewer = nullptr;
    std::shared_ptr<Engine::Material> material;
    // Points; multiplied by the pixel scale for the shader.
    float lineWidth = 10.0f;
    float dotWidth = 10.0f;
    Engine::Color lineColor = Engine::Color(1, 1, 1, 1);
    Engine::Color dotColor = Engine::Color(1, 1, 1, 1);
    float alpha = 1.0f;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;

    void Awake() override { CheckMesh(); }
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void GenerateMesh(double jdUtc, const MathLib::IndexedDeque<MathLib::Vector3D>& points, int32_t from,
                              int32_t firstVisible, int32_t lastVisible, const MathLib::Vector3D& current,
                              const MathLib::Vector3D& shift);
    virtual void RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                                   const MathLib::Vector3D& current, const MathLib::Vector3D& shift);
    virtual void UpdateTransformation();
    virtual void AllowToBeCycled(bool) {}
    virtual void UpdateColors();

    void CheckMesh();
    std::shared_ptr<Engine::Mesh> mesh() const;
    // The line's own material (a copy of `material` per line).
    std::shared_ptr<Engine::Material> OwnMaterial() const;
    const MathLib::Vector3D& BasePosition() const { return basePos_; }
    const MathLib::Vector3D& RealPosition() const { return realPos_; }
    int32_t FirstVertexIndex() const { return firstVertexIndex_; }
    static Engine::Color ApplyAlpha(Engine::Color color, float coef);
    static void RegisterComponentType();

protected:
    void GenerateBaseMesh(double jdUtc, const MathLib::IndexedDeque<MathLib::Vector3D>& points, int32_t from,
                          int32_t firstVisible, int32_t lastVisible, const MathLib::Vector3D& current,
                          const MathLib::Vector3D& shift);
    virtual int GenerateVertices(const MathLib::IndexedDeque<MathLib::Vector3D>& points);
    virtual void GenerateUVs(int count, std::vector<Engine::Vector2>& uv);
    virtual bool UVsNeedsToBeUpdated(int count) const;
    // Neighbours in the normals and tangents for n vertices groups, tangent w from `indexOf`.
    void FillNeighbours(int n, int32_t firstIndex);
    // Hands the first n samples' buffers to the mesh and recomputes its bounds.
    void UploadBuffers(int n);
    void SetRanges(int32_t from, int32_t firstVisible, int32_t lastVisible, const Engine::Vector3& fromPoint);
    void ClearMesh();

    std::vector<Engine::Vector3> vertices_, normals_;
    std::vector<Engine::Vector4> tangents_;
    std::vector<Engine::Vector2> uv_;
    std::vector<int> indices_;
    MathLib::Vector3D basePos_;
    MathLib::Vector3D realPos_;
    MathLib::QuaternionD realRot_ = MathLib::QuaternionD::identity();
    int32_t firstVertexIndex_ = 0;
};

} // namespace Morvane::Sky
