/*
 * Turns a list of path points into the buffers of a mesh, and keeps the node's placement and the
 * line material in step with it. GenerateMesh takes the full route: it stores the base point,
 * fills the buffers, uploads them and ends in RefreshParameters, which a caller can also use alone
 * while the points stay the same. Vertices, ranges and node position are all relative to basePos_,
 * so it ties these steps together. LateUpdate places the node again from the stored position and
 * rotation, so a viewer that has moved since is followed.
 */
#include "sky/Objects/Lines/LineMesh.h"

#include "common/Utils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"
#include "sky/Objects/Lines/PlainLineMesh.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

using MathLib::Vector3D;

namespace {

// The buffers can be longer than the path in use, so uploads copy just the front part. count must
// not exceed all.size().
template <typename T>
std::vector<T> Head(const std::vector<T>& all, size_t count) {
    return std::vector<T>(all.begin(), all.begin() + static_cast<long>(count));
}

} // namespace

void LineMesh::RegisterComponentType() {
    Engine::ComponentRegistry::Register<LineMesh>("Morvane.Sky.LineMesh")
        .Field("material", &LineMesh::material)
        .Field("lineWidth", &LineMesh::lineWidth)
        .Field("dotWidth", &LineMesh::dotWidth)
        .Field("lineColor", &LineMesh::lineColor)
        .Field("dotColor", &LineMesh::dotColor)
        .Field("alpha", &LineMesh::alpha);
    Engine::ComponentRegistry::Register<PlainLineMesh>("Morvane.Sky.PlainLineMesh").Inherit<LineMesh>();
}

// Runs from Awake and again before a build, so a line filled before Awake still gets its
// components; those already set are left alone.
void LineMesh::CheckMesh() {
    if (!meshRenderer) {
        meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
        if (material) meshRenderer->SetSharedMaterial(material);
    }
    if (!meshFilter) {
        meshFilter = GetOrAddComponent<Engine::MeshFilter>();
        // A mesh of its own keeps the uploads from writing into one that another filter shares.
        meshFilter->SetSharedMesh(std::make_shared<Engine::Mesh>());
    }
}

std::shared_ptr<Engine::Mesh> LineMesh::mesh() const { return meshFilter ? meshFilter->sharedMesh() : nullptr; }

std::shared_ptr<Engine::Material> LineMesh::OwnMaterial() const {
    // Each line has its own ranges, so it draws with its own copy.
    return meshRenderer && meshRenderer->sharedMaterial() ? meshRenderer->material() : nullptr;
}

void LineMesh::LateUpdate() {
    if (trajectoryObject && viewer) UpdateTransformation();
    UpdateColors();
}

void LineMesh::OnDestroy() {
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
}

Engine::Color LineMesh::ApplyAlpha(Engine::Color color, float coef) {
    color.a *= coef;
    return color;
}

// Emptying uv_ and indices_ as well makes the size tests in UploadBuffers fill both again on the
// next build.
void LineMesh::ClearMesh() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    indices_.clear();
    if (auto m = mesh()) m->Clear();
}

void LineMesh::GenerateMesh(double jdUtc, const MathLib::IndexedDeque<Vector3D>& points, int32_t from,
                            int32_t firstVisible, int32_t lastVisible, const Vector3D& current, const Vector3D& shift) {
    GenerateBaseMesh(jdUtc, points, from, firstVisible, lastVisible, current, shift);
}

void LineMesh::GenerateBaseMesh(double jdUtc, const MathLib::IndexedDeque<Vector3D>& points, int32_t from,
                                int32_t firstVisible, int32_t lastVisible, const Vector3D& current,
                                const Vector3D& shift) {
    CheckMesh();
    if (points.Count() < 2) {
        ClearMesh();
        return;
    }
    // Offsets are taken in double before the cast: a float near 150000000 moves in steps of 16,
    // while a point 0.25 from the base keeps its 0.25. This must precede GenerateVertices, which
    // subtracts basePos_.
    basePos_ = current;
    firstVertexIndex_ = points.FirstIndex();
    const int n = GenerateVertices(points);
    FillNeighbours(n, firstVertexIndex_);
    UploadBuffers(n);
    RefreshParameters(jdUtc, from, firstVisible, lastVisible, current, shift);
}

int LineMesh::GenerateVertices(const MathLib::IndexedDeque<Vector3D>& points) {
    const int n = points.Count();
    if (vertices_.size() < size_t(4 * n)) vertices_.assign(size_t(4 * n), {});
    for (int j = 0; j < n; ++j) {
        const auto v = static_cast<Engine::Vector3>(points[points.FirstIndex() + j] - basePos_);
        for (int c = 0; c < 4; ++c) vertices_[size_t(4 * j + c)] = v;
    }
    return n;
}

// Reads the points back from vertices_, so those must be filled first. For two points at x = 0 and
// x = 3 the first gets prev = 0 * 2 - 3 = -3, so the end sees the same direction on both sides.
void LineMesh::FillNeighbours(int n, int32_t firstIndex) {
    if (normals_.size() < size_t(4 * n)) normals_.assign(size_t(4 * n), {});
    if (tangents_.size() < size_t(4 * n)) tangents_.assign(size_t(4 * n), {});
    if (n < 2) return;
    auto at = [this](int j) { return vertices_[size_t(4 * j)]; };
    for (int j = 0; j < n; ++j) {
        // The ends see a mirror image of their one neighbour.
        const Engine::Vector3 prev = j > 0 ? at(j - 1) : at(0) * 2.0f - at(1);
        const Engine::Vector3 next = j + 1 < n ? at(j + 1) : at(n - 1) * 2.0f - at(n - 2);
        const Engine::Vector4 tangent(next.x, next.y, next.z, static_cast<float>(firstIndex + j));
        for (int c = 0; c < 4; ++c) {
            normals_[size_t(4 * j + c)] = prev;
            tangents_[size_t(4 * j + c)] = tangent;
        }
    }
}

void LineMesh::GenerateUVs(int count, std::vector<Engine::Vector2>& uv) {
    static const Engine::Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    uv.resize(size_t(4 * count));
    for (size_t i = 0; i < uv.size(); ++i) uv[i] = corners[i % 4];
}

bool LineMesh::UVsNeedsToBeUpdated(int count) const { return uv_.size() < size_t(4 * count); }

void LineMesh::UploadBuffers(int n) {
    auto m = mesh();
    if (!m) return;
    const size_t v = size_t(4 * n);
    // The old triangles go first, so none of them points past the end of a shorter vertex array.
    m->SetIndices({}, Engine::MeshTopology::Triangles, 0, false);
    m->SetVertices(Head(vertices_, v));
    m->SetNormals(Head(normals_, v));
    m->SetTangents(Head(tangents_, v));
    if (UVsNeedsToBeUpdated(n)) GenerateUVs(n, uv_);
    // An override of GenerateUVs may leave uv_ short; the plain corners then fill it.
    if (uv_.size() < v) LineMesh::GenerateUVs(n, uv_);
    m->SetUV(Head(uv_, v));
    // The indices depend on n alone, so an equal size means they still fit. Sample k = 1 gives 4,
    // 5, 6, 6, 5, 7: two triangles that share the edge from 5 to 6.
    if (indices_.size() != size_t(6 * n)) {
        indices_.resize(size_t(6 * n));
        for (int k = 0; k < n; ++k) {
            const int b = 4 * k;
            const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            for (int i = 0; i < 6; ++i) indices_[size_t(6 * k + i)] = quad[i];
        }
    }
    m->SetTriangles(indices_, 0, true);
}

void LineMesh::SetRanges(int32_t from, int32_t firstVisible, int32_t lastVisible, const Engine::Vector3& fromPoint) {
    auto m = OwnMaterial();
    if (!m) return;
    m->SetInt("_From", from);
    m->SetInt("_FirstVisible", firstVisible);
    m->SetInt("_LastVisible", lastVisible);
    m->SetVector("_FromPoint", Engine::Vector4(fromPoint.x, fromPoint.y, fromPoint.z, 0));
}

void LineMesh::RefreshParameters(double jdUtc, int32_t from, int32_t firstVisible, int32_t lastVisible,
                                 const Vector3D& current, const Vector3D& shift) {
    if (trajectoryObject && viewer) {
        realRot_ = trajectoryObject->TrajectoryRotation(jdUtc);
        // The node turns the vertices by realRot_, so the base is turned too: rot * (p - base) +
        // rot * base + shift equals rot * p + shift.
        realPos_ = realRot_ * basePos_ + shift;
        UpdateTransformation();
    }
    // Between builds the current point moves away from the base, and this offset tells the shader
    // where it is now.
    SetRanges(from, firstVisible, lastVisible, static_cast<Engine::Vector3>(current - basePos_));
    UpdateColors();
}

void LineMesh::UpdateTransformation() {
    if (!viewer) return;
    transform()->SetLocalPosition(viewer->AstroToScene(realPos_, true, false));
    transform()->SetRotation(viewer->AstroToScene(realRot_, true));
    // As for the bodies: the sky cameras' own matrices end at the unit sphere, so
    // the path is projected with one built in doubles from the viewer.
    if (!DezOdirBase::ProjectionHighQuality()) return;
    auto m = OwnMaterial();
    if (!m) return;
    const Engine::Vector3 w = transform()->position();
    // The camera is moved by the same offset as the node. With realPos_ at 1000, the node at 10
    // and the viewer at 1005, the camera comes to 15, still 5 from the node.
    const Vector3D camera = viewer->Position() - (realPos_ - Vector3D(w.x, w.y, w.z));
    Engine::Matrix4x4 mvp1;
    DezOdirBase::UpdateMatrix(mvp1, camera, transform()->localToWorldMatrix(), viewer->Near(), viewer->FarMNear());
    m->SetMatrix("mvp1", mvp1);
    m->SetFloat("_ProjectionQuality", 1.0f);
}

void LineMesh::UpdateColors() {
    auto m = OwnMaterial();
    if (!m) return;
    const float pixelScale = Utils::PixelScale(1);
    m->SetFloat("_LineWidth", lineWidth * pixelScale);
    m->SetFloat("_DotWidth", dotWidth * pixelScale);
    m->SetColor("_LineColor", ApplyAlpha(lineColor, alpha));
    m->SetColor("_DotColor", ApplyAlpha(dotColor, alpha));
}

} // namespace Morvane::Sky
