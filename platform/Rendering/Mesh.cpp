/*
 * Keeps a mesh's vertices, the optional streams beside them and the index lists of its sub-meshes
 * consistent with each other. A stream is either empty or as long as the vertex list, and setters
 * check their whole input before changing anything, so a refused call logs an error and leaves the
 * mesh as it was. Vertices therefore go in before the streams and indices that refer to them.
 * CombineMeshes builds its result aside and stores it directly, without going through those
 * setters.
 */
#include "platform/Rendering/Mesh.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/MeshFile.h"
#include "platform/Resources/Resources.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

[[maybe_unused]] const bool kLoaderRegistered = [] {
    // Gives null when the entry cannot be read; otherwise the result is whatever MeshFile makes of
    // the bytes.
    Resources::RegisterLoader<Mesh>({"mesh"}, [](const ResourceEntry& e) -> std::shared_ptr<Mesh> {
        auto data = Resources::ReadEntry(e);
        return data ? MeshFile::Read(*data, e.name()) : nullptr;
    });
    return true;
}();

// The getters return references, so these give them something lasting to refer to when the
// sub-mesh or channel does not exist.
const std::vector<int> kNoIndices;
const std::vector<Vector2> kNoUVs;

// Brings a stream to the new vertex count, cutting it or adding default values. An empty stream
// stays empty, since that means the mesh has none.
template <class T>
void FollowCount(std::vector<T>& stream, size_t count) {
    if (!stream.empty()) stream.resize(count, T{});
}

// Gives -1 for an empty list, so a mesh without indices accepts any number of vertices, even none.
int MaxIndex(const std::vector<int>& indices) {
    int m = -1;
    for (int i : indices) m = std::max(m, i);
    return m;
}

} // namespace

// An empty array passes whatever the vertex count: setting it removes the stream.
template <class T>
bool Mesh::CheckStream(const std::vector<T>& v, const char* what) const {
    if (v.empty() || v.size() == vertices_.size()) return true;
    Debug::LogError(std::string("Mesh.") + what + ": the array has " + std::to_string(v.size()) +
                    " entries but the mesh has " + std::to_string(vertices_.size()) + " vertices");
    return false;
}

bool Mesh::SetVertices(std::vector<Vector3> v) {
    int needed = -1;
    for (const SubMesh& s : subMeshes_) needed = std::max(needed, MaxIndex(s.indices));
    // Indices count from 0: a highest index of 5 needs six vertices, so five are refused. To go
    // below what the lists use, call Clear or set shorter lists first.
    if (needed >= static_cast<int>(v.size())) {
        Debug::LogError("Mesh.vertices: " + std::to_string(v.size()) + " vertices are fewer than the index lists use");
        return false;
    }
    // 65536 vertices still fit, as the highest index is then 65535.
    if (indexFormat_ == IndexFormat::UInt16 && v.size() > 65536) {
        Debug::LogError("Mesh.vertices: " + std::to_string(v.size()) +
                        " vertices do not fit 16-bit indices; set the 32-bit index format first");
        return false;
    }
    vertices_ = std::move(v);
    size_t n = vertices_.size();
    // Streams follow the new count, so the equal-length rule holds without setting them again. The
    // bounds are not updated here; RecalculateBounds does that.
    FollowCount(normals_, n);
    FollowCount(tangents_, n);
    FollowCount(colors_, n);
    for (auto& uv : uvs_) FollowCount(uv, n);
    Touch();
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> v) {
    if (!CheckStream(v, "normals")) return false;
    normals_ = std::move(v);
    Touch();
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4> v) {
    if (!CheckStream(v, "tangents")) return false;
    tangents_ = std::move(v);
    Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> v) {
    if (!CheckStream(v, "colors")) return false;
    colors_ = std::move(v);
    Touch();
    return true;
}

// Colours are stored only as Color, so this list is converted anew on each call.
std::vector<Color32> Mesh::colors32() const { return {colors_.begin(), colors_.end()}; }

bool Mesh::SetColors32(const std::vector<Color32>& v) {
    if (!CheckStream(v, "colors32")) return false;
    colors_.assign(v.begin(), v.end());
    Touch();
    return true;
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    if (channel < 0 || channel >= 8) return kNoUVs;
    return uvs_[channel];
}

bool Mesh::SetUVs(int channel, std::vector<Vector2> v) {
    if (channel < 0 || channel >= 8) {
        Debug::LogError("Mesh.SetUVs: channel " + std::to_string(channel) + " is outside 0..7");
        return false;
    }
    if (!CheckStream(v, "uv")) return false;
    uvs_[channel] = std::move(v);
    Touch();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // There is at least one sub-mesh at all times. Lowering the count drops the last sub-meshes
    // with their indices.
    if (count < 1) count = 1;
    subMeshes_.resize(static_cast<size_t>(count));
    Touch();
}

// Joins the sub-meshes in order and skips those of another topology, so positions in the result
// need not match positions in a single sub-mesh's list.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const SubMesh& s : subMeshes_)
        if (s.topology == MeshTopology::Triangles) all.insert(all.end(), s.indices.begin(), s.indices.end());
    return all;
}

bool Mesh::SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds) {
    // Only the count is checked here; SetIndices checks the sub-mesh and the range of each index.
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: " + std::to_string(indices.size()) + " indices are not a multiple of 3");
        return false;
    }
    return SetIndices(indices, MeshTopology::Triangles, subMesh, calculateBounds);
}

bool Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh.SetIndices: sub-mesh " + std::to_string(subMesh) + " does not exist (count " +
                        std::to_string(subMeshCount()) + ")");
        return false;
    }
    // The whole list is checked against the present vertices before any of it is stored.
    // RecalculateNormals relies on this when it uses indices without a check.
    for (int i : indices)
        if (i < 0 || i >= vertexCount()) {
            Debug::LogError("Mesh.SetIndices: index " + std::to_string(i) + " is outside the " +
                            std::to_string(vertexCount()) + " vertices");
            return false;
        }
    // A limit set earlier by SetDrawnIndexCount stays in force for the new list.
    subMeshes_[static_cast<size_t>(subMesh)].indices = indices;
    subMeshes_[static_cast<size_t>(subMesh)].topology = topology;
    if (calculateBounds) RecalculateBounds();
    Touch();
    return true;
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoIndices;
    return subMeshes_[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
    return subMeshes_[static_cast<size_t>(subMesh)].topology;
}

// Any negative count means the whole list. A count beyond the list is stored as given and cut only
// when read, so it can take full effect once a longer list is set.
void Mesh::SetDrawnIndexCount(int subMesh, int count) {
    if (subMesh < 0 || subMesh >= subMeshCount()) return;
    subMeshes_[static_cast<size_t>(subMesh)].drawn = count < 0 ? -1 : count;
}

int Mesh::drawnIndexCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
    // With 600 indices, a limit of 900 gives 600, a limit of 300 gives 300 and -1 gives 600.
    return s.drawn < 0 ? static_cast<int>(s.indices.size()) : std::min(s.drawn, static_cast<int>(s.indices.size()));
}

void Mesh::SetIndexFormat(IndexFormat f) {
    // Going back to 16 bits is refused while there are too many vertices; the old format then
    // stays.
    if (f == IndexFormat::UInt16 && vertices_.size() > 65536) {
        Debug::LogError("Mesh.indexFormat: " + std::to_string(vertices_.size()) + " vertices need 32-bit indices");
        return;
    }
    indexFormat_ = f;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
    } else {
        // Starting from the first vertex instead of zero keeps the box from stretching to the
        // origin when the mesh lies away from it.
        Vector3 mn = vertices_[0], mx = vertices_[0];
        for (const Vector3& v : vertices_) {
            mn = Vector3::Min(mn, v);
            mx = Vector3::Max(mx, v);
        }
        bounds_.SetMinMax(mn, mx);
    }
    Touch();
}

void Mesh::RecalculateNormals() {
    // Sums start at zero for every vertex, so earlier normals are replaced, not blended in.
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (const SubMesh& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        // Testing i + 2 leaves out an incomplete triple at the end, which SetIndices lets through,
        // and avoids the unsigned wrap that size() - 2 would give on an empty list.
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            int a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // The cross product's length is twice the area, which weights the sum.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // Normalised only after summing, so larger faces count for more: a triangle of area 2 adds a
    // vector of length 4, one of area 0.5 a vector of length 1.
    for (Vector3& v : n) v.Normalize();
    normals_ = std::move(n);
    Touch();
}

// The argument is ignored. The number of sub-meshes, their topologies and the index format stay;
// only the contents go.
void Mesh::Clear(bool) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    for (auto& uv : uvs_) uv.clear();
    for (SubMesh& s : subMeshes_) s.indices.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes, bool useMatrices) {
    // The result is gathered in locals because this mesh may itself be among the parts and must
    // stay readable until all are copied.
    std::vector<Vector3> verts, norms;
    std::vector<Vector4> tans;
    std::vector<Color> cols;
    std::vector<Vector2> uvs[8];
    std::vector<std::vector<int>> lists;
    bool anyNormals = false, anyTangents = false, anyColors = false, anyUV[8] = {};
    // A first pass finds which streams any part has. The second then writes an entry for every
    // vertex, with a filler where a part lacks the stream, so each stream ends up as long as the
    // vertex list.
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        anyNormals |= !p.mesh->normals_.empty();
        anyTangents |= !p.mesh->tangents_.empty();
        anyColors |= !p.mesh->colors_.empty();
        for (int c = 0; c < 8; ++c) anyUV[c] |= !p.mesh->uvs_[c].empty();
    }
    for (const CombineInstance& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        // Indices of a part shift by the vertices already added: after a part of 24 vertices,
        // index 2 becomes 26.
        int base = static_cast<int>(verts.size());
        Matrix4x4 mat = useMatrices ? p.transform : Matrix4x4::identity();
        size_t n = m.vertices_.size();
        for (size_t i = 0; i < n; ++i) {
            verts.push_back(mat.MultiplyPoint3x4(m.vertices_[i]));
            if (anyNormals)
                norms.push_back(m.normals_.empty() ? Vector3::zero() : mat.MultiplyVector(m.normals_[i]).normalized());
            if (anyTangents) {
                Vector4 t = m.tangents_.empty() ? Vector4() : m.tangents_[i];
                // Directions are made unit length again because the matrix may scale them. The
                // tangent's w is no part of the direction and is carried over unchanged.
                Vector3 d = mat.MultiplyVector(Vector3(t.x, t.y, t.z)).normalized();
                tans.emplace_back(d.x, d.y, d.z, t.w);
            }
            if (anyColors) cols.push_back(m.colors_.empty() ? Color::white() : m.colors_[i]);
            for (int c = 0; c < 8; ++c)
                if (anyUV[c]) uvs[c].push_back(m.uvs_[c].empty() ? Vector2() : m.uvs_[c][i]);
        }
        // Merging puts all indices in one list; otherwise each part that gets here starts its own,
        // which becomes a sub-mesh.
        auto addList = [&](const std::vector<int>& src) {
            if (mergeSubMeshes) {
                if (lists.empty()) lists.emplace_back();
                for (int i : src) lists[0].push_back(i + base);
            } else {
                lists.emplace_back();
                for (int i : src) lists.back().push_back(i + base);
            }
        };
        // A part with a sub-mesh index out of range still adds its vertices but no list, so
        // without merging, later parts take lower sub-mesh numbers than their place among the
        // parts.
        if (p.subMeshIndex >= 0 && p.subMeshIndex < m.subMeshCount()) addList(m.GetIndices(p.subMeshIndex));
    }
    // From here on the old contents are gone, so nothing below may read from the parts.
    Clear();
    // The format is only widened; a small result keeps the format the mesh already had.
    if (verts.size() > 65536) indexFormat_ = IndexFormat::UInt32;
    vertices_ = std::move(verts);
    normals_ = std::move(norms);
    tangents_ = std::move(tans);
    colors_ = std::move(cols);
    for (int c = 0; c < 8; ++c) uvs_[c] = std::move(uvs[c]);
    // Replaces the old sub-meshes entirely, drawn limits included, and keeps one empty sub-mesh
    // when no part gave a list.
    subMeshes_.assign(std::max<size_t>(1, lists.size()), SubMesh{});
    for (size_t i = 0; i < lists.size(); ++i) subMeshes_[i].indices = std::move(lists[i]);
    RecalculateBounds();
}

} // namespace Engine
