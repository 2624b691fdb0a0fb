/*
 * Cuts the pushed vertex buffers into meshes and gives each one its triangle indices. Split copies
 * the vertex data, then SplitQuads or SplitStrip walks the mesh list and writes triangles. The
 * buffers survive a split, so Clear must run before the next shape is pushed or the old vertices
 * are built again.
 */
#include "common/EngineLib/ProceduralMesh.h"

#include "platform/Core/Debug.h"

#include <algorithm>

namespace Morvane::EngineLib {

void ProceduralMesh::Clear() {
    positions.clear();
    colors.clear();
    color32s.clear();
    coords1.clear();
    coords2.clear();
    normals.clear();
    tangents.clear();
}

void ProceduralMesh::Split(int step, int hideFlags) {
    int positionCount = static_cast<int>(positions.size());
    if (positionCount < 1) return;
    // Only whole steps go into a mesh, so no quad or pair straddles two of them. With step 4 and
    // 70000 positions, the first mesh takes 65000 vertices and the second 5000.
    int stepsPerMesh = kMaxVertices / step;
    int verticesPerMesh = stepsPerMesh * step;
    int meshCount = (positionCount + verticesPerMesh - 1) / verticesPerMesh;
    // Positions past the last whole step are ignored.
    int usableSteps = positionCount / step;
    for (int i = 0; i < meshCount; ++i) {
        auto mesh = std::make_shared<Engine::Mesh>();
        meshes.push_back(mesh);
        mesh->hideFlags = hideFlags;
        mesh->Clear(false);
        int first = i * verticesPerMesh;
        int count = (std::min(usableSteps, (i + 1) * stepsPerMesh) - i * stepsPerMesh) * step;
        mesh->SetVertices(GetRange(positions, first, count));
        // An empty optional buffer is skipped, but one that holds anything must cover the same
        // range as the positions, or GetRange throws.
        if (!colors.empty()) mesh->SetColors(GetRange(colors, first, count));
        if (!color32s.empty()) mesh->SetColors32(GetRange(color32s, first, count));
        if (!coords1.empty()) mesh->SetUV(GetRange(coords1, first, count));
        if (!coords2.empty()) mesh->SetUV2(GetRange(coords2, first, count));
        if (!normals.empty()) mesh->SetNormals(GetRange(normals, first, count));
        if (!tangents.empty()) mesh->SetTangents(GetRange(tangents, first, count));
    }
}

void ProceduralMesh::SplitQuads(int hideFlags) {
    Split(4, hideFlags);
    // Every mesh still in the list, also those of earlier splits.
    for (auto& mesh : meshes) {
        int count = mesh->vertexCount();
        if (count >= 4) {
            for (int q = 0; q < count / 4; ++q) {
                int v = 4 * q;
                // The two triangles share the edge v + 1 to v + 2 and wind the same way. Eight
                // vertices give quads starting at 0 and 4.
                indices.insert(indices.end(), {v, v + 1, v + 2, v + 3, v + 2, v + 1});
            }
        }
        mesh->SetTriangles(indices);
        // Vertex numbers restart at 0 in each mesh, so the shared scratch list must be emptied
        // between them.
        indices.clear();
    }
}

void ProceduralMesh::SplitStrip(int hideFlags) {
    Split(2, hideFlags);
    for (auto& mesh : meshes) {
        int count = mesh->vertexCount();
        if (count >= 4) {
            // Neighbouring quads share a pair of vertices, so n pairs give n - 1 quads: six
            // vertices start quads at 0 and 2.
            for (int k = 0; k <= count / 2 - 2; ++k) {
                int v = 2 * k;
                indices.insert(indices.end(), {v, v + 1, v + 2, v + 3, v + 2, v + 1});
            }
        }
        mesh->SetTriangles(indices);
        indices.clear();
    }
}

std::shared_ptr<Engine::Mesh> ProceduralMesh::Pop() {
    if (meshes.empty()) return nullptr;
    auto mesh = meshes.back();
    meshes.pop_back();
    return mesh;
}

void ProceduralMesh::Discard(bool warning) {
    if (meshes.empty()) return;
    if (warning) Engine::Debug::LogWarning("SgtProceduralMesh generated too many meshes!");
    meshes.clear();
}

std::vector<int> ProceduralMesh::CalculateIndices(const std::vector<int>& indexStructure, int verticesStep, int stepC) {
    std::vector<int> result;
    if (stepC <= 0) return result;
    result.reserve(indexStructure.size() * static_cast<size_t>(stepC));
    // Each copy is shifted by verticesStep: {0, 1, 2} with a step of 3 and two copies gives 0 to
    // 5.
    for (int i = 0; i < stepC; ++i)
        for (int index : indexStructure) result.push_back(index + verticesStep * i);
    return result;
}

} // namespace Morvane::EngineLib
