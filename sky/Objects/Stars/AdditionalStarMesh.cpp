/*
 * Collects stars in streams_ and writes the whole collection to one mesh after each addition. The
 * mesh is shared with the node's filter.
 */
#include "sky/Objects/Stars/AdditionalStarMesh.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"

namespace Morvane::Sky {

AdditionalStarMesh::AdditionalStarMesh() { sortedByMagnitude = false; }

void AdditionalStarMesh::Awake() {
    StarMesh::Awake();
    InitMesh();
}

void AdditionalStarMesh::InitMesh() {
    // Runs once in effect, so AddStar and SharedMesh may come before Awake. A mesh already on the
    // filter is adopted rather than replaced.
    if (mesh_) return;
    auto* filter = GetOrAddComponent<Engine::MeshFilter>();
    if (!filter->sharedMesh()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>(name()));
    mesh_ = filter->sharedMesh();
}

std::shared_ptr<Engine::Mesh> AdditionalStarMesh::SharedMesh() {
    InitMesh();
    return mesh_;
}

void AdditionalStarMesh::PrepareMeshData(const StarEntry& star, float magnitudeScale, StarQuad::Streams& kept) {
    kept.Append(star, magnitudeScale, !StarQuad::IsInSmallChain(star.magnitude));
}

void AdditionalStarMesh::AddStar(const StarEntry& star, float magnitudeScale) {
    InitMesh();
    // Virtual, so a subclass can adjust the new vertices before they reach the mesh.
    PrepareMeshData(star, magnitudeScale, streams_);
    streams_.ApplyTo(*mesh_);
}

} // namespace Morvane::Sky
