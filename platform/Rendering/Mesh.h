#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };
enum class MeshTopology { Triangles = 0, Lines = 3, LineStrip = 4, Points = 5 };

struct CombineInstance {
    const class Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity();
};

// Vertex streams and index lists kept on the CPU (so they can be read back);
// version() changes on every edit so a renderer knows when to upload again.
// As in the engine, a stream whose length differs from the vertex count, indices
// past the vertices, or vertices fewer than the indices use, are refused with a log line.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Vertex streams. Other streams follow a change of the vertex count (cut or
    // padded with zeros); the setters return false when they refuse the data.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    bool SetVertices(std::vector<Vector3> v);
    const std::vector<Vector3>& normals() const { return normals_; }
    bool SetNormals(std::vector<Vector3> v);
    const std::vector<Vector4>& tangents() const { return tangents_; }
    bool SetTangents(std::vector<Vector4> v);
    const std::vector<Color>& colors() const { return colors_; }
    bool SetColors(std::vector<Color> v);
    // Byte colours are the same stream as colors(), converted.
    std::vector<Color32> colors32() const;
    bool SetColors32(const std::vector<Color32>& v);
    // Channel 0..7; uv() is channel 0, uv2() channel 1, uv3() channel 2.
    const std::vector<Vector2>& GetUVs(int channel) const;
    bool SetUVs(int channel, std::vector<Vector2> v);
    const std::vector<Vector2>& uv() const { return GetUVs(0); }
    const std::vector<Vector2>& uv2() const { return GetUVs(1); }
    const std::vector<Vector2>& uv3() const { return GetUVs(2); }
    bool SetUV(std::vector<Vector2> v) { return SetUVs(0, std::move(v)); }
    bool SetUV2(std::vector<Vector2> v) { return SetUVs(1, std::move(v)); }
    bool SetUV3(std::vector<Vector2> v) { return SetUVs(2, std::move(v)); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Index lists. triangles() is every sub-mesh's indices joined.
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    std::vector<int> triangles() const;
    void SetTriangles(const std::vector<int>& indices) { SetTriangles(indices, 0); }
    // Returns false (with a log line) for an index outside the vertices, a count
    // that is not a multiple of three, or a sub-mesh that does not exist.
    bool SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds = true);
    bool SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh, bool calculateBounds = true);
    const std::vector<int>& GetIndices(int subMesh) const;
    std::vector<int> GetTriangles(int subMesh) const { return GetIndices(subMesh); }
    MeshTopology GetTopology(int subMesh) const;
    // Draws only the first `count` indices of a sub-mesh (-1: all) without changing
    // the indices, so a sorted list can be cut each frame at no upload cost.
    void SetDrawnIndexCount(int subMesh, int count);
    int drawnIndexCount(int subMesh) const;

    // 16-bit meshes hold at most 65,536 vertices.
    IndexFormat indexFormat() const { return indexFormat_; }
    void SetIndexFormat(IndexFormat f);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) {
        bounds_ = b;
        Touch();
    }
    void RecalculateBounds();
    // Area-weighted normals of the triangles around each vertex (shared positions are
    // not merged, as the engine does).
    void RecalculateNormals();

    // Hint that the mesh changes often; kept for the renderer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Drops every stream and index list; keepVertexLayout is accepted for compatibility.
    void Clear(bool keepVertexLayout = true);
    // Joins meshes, each transformed by its matrix (normals and tangents by its rotation part).
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true, bool useMatrices = true);

    // Increases on every change.
    uint64_t version() const { return version_; }
    // Hide flags are stored only (the engine's editor flags).
    int hideFlags = 0;

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
        int drawn = -1;
    };
    template <class T>
    bool CheckStream(const std::vector<T>& v, const char* what) const;
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_[8];
    std::vector<SubMesh> subMeshes_{SubMesh{}};
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = 0;
};

} // namespace Engine
