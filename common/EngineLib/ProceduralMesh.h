/*
 * Collects vertex attributes in static buffers, one per channel, and hands out the meshes cut from
 * them. Entries at the same position in different buffers describe the same vertex, so callers
 * push to each channel they use once per vertex. Since all state is static, the users of the class
 * share one set of buffers and one mesh list, and each should finish its sequence before another
 * begins.
 */
#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Mesh.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Morvane::EngineLib {

// Shared vertex buffers cut into engine meshes of at most 65000 vertices
// (so indices fit in 16 bits), triangulated as independent quads or as a
// ladder strip. Callers Clear, push, split, then Pop or Discard. Main thread only.
class ProceduralMesh {
public:
    // Divisible by 4 and by 2, so a full mesh holds exactly 16250 quads or 32500 strip pairs.
    static constexpr int32_t kMaxVertices = 65000;

    static void PushPosition(const Engine::Vector3& xyz) { positions.push_back(xyz); }
    // The overloads with a count append the same value that many times, which suits a value shared
    // by all corners of a quad.
    static void PushPosition(const Engine::Vector3& xyz, int count) { Repeat(positions, xyz, count); }
    static void PushPosition(float x, float y, float z) { positions.push_back({x, y, z}); }
    static void PushPosition(float x, float y, float z, int count) { Repeat(positions, {x, y, z}, count); }
    static void PushColor(const Engine::Color& rgba) { colors.push_back(rgba); }
    static void PushColor(const Engine::Color& rgba, int count) { Repeat(colors, rgba, count); }
    static void PushColor32(const Engine::Color32& rgba) { color32s.push_back(rgba); }
    static void PushCoord1(const Engine::Vector2& xy) { coords1.push_back(xy); }
    static void PushCoord1(const Engine::Vector2& xy, int count) { Repeat(coords1, xy, count); }
    static void PushCoord1(float x, float y) { coords1.push_back({x, y}); }
    static void PushCoord1(float x, float y, int count) { Repeat(coords1, {x, y}, count); }
    static void PushCoord2(const Engine::Vector2& xy) { coords2.push_back(xy); }
    static void PushCoord2(const Engine::Vector2& xy, int count) { Repeat(coords2, xy, count); }
    static void PushCoord2(float x, float y) { coords2.push_back({x, y}); }
    static void PushCoord2(float x, float y, int count) { Repeat(coords2, {x, y}, count); }
    static void PushNormal(const Engine::Vector3& xyz) { normals.push_back(xyz); }
    static void PushNormal(const Engine::Vector3& xyz, int count) { Repeat(normals, xyz, count); }
    static void PushNormal(const Engine::Vector2& xy, float z) { normals.push_back({xy.x, xy.y, z}); }
    static void PushNormal(const Engine::Vector2& xy, float z, int count) { Repeat(normals, {xy.x, xy.y, z}, count); }
    static void PushNormal(float x, float y, float z) { normals.push_back({x, y, z}); }
    static void PushNormal(float x, float y, float z, int count) { Repeat(normals, {x, y, z}, count); }
    static void PushTangent(const Engine::Vector4& xyzw) { tangents.push_back(xyzw); }
    static void PushTangent(const Engine::Vector4& xyzw, int count) { Repeat(tangents, xyzw, count); }
    static void PushTangent(float x, float y, float z, float w) { tangents.push_back({x, y, z, w}); }
    static void PushTangent(float x, float y, float z, float w, int count) { Repeat(tangents, {x, y, z, w}, count); }

    // Empties the attribute buffers (not the built meshes).
    static void Clear();
    // Takes four positions per quad, with the second and third as its diagonal. It indexes the
    // whole mesh list again, so meshes from SplitStrip should be popped or discarded first.
    static void SplitQuads(int hideFlags);
    // Takes positions in pairs, one pair per rung, and likewise rewrites the indices of meshes
    // still in the list.
    static void SplitStrip(int hideFlags);
    static int Count() { return static_cast<int>(meshes.size()); }
    // The last mesh built, or null.
    static std::shared_ptr<Engine::Mesh> Pop();
    // Drops the list's references without touching the attribute buffers; a mesh already popped
    // stays with its holder. The warning is logged only if meshes were left over.
    static void Discard(bool warning);

    // Throws std::out_of_range past the end of the list: a buffer shorter
    // than the positions is the caller's error.
    template <typename T>
    static std::vector<T> GetRange(const std::vector<T>& list, int first, int count) {
        // The signs are tested first because a negative int cast to size_t becomes huge. Adding as
        // size_t also keeps the sum from overflowing int. A count of 0 is valid even when first
        // equals the size.
        if (first < 0 || count < 0 || static_cast<size_t>(first) + static_cast<size_t>(count) > list.size())
            throw std::out_of_range("ProceduralMesh.GetRange: range past the end of the buffer");
        return std::vector<T>(list.begin() + first, list.begin() + first + count);
    }
    // Repeats an index pattern stepC times, moving each copy on by verticesStep; a stepC of 0 or
    // less gives an empty list.
    static std::vector<int> CalculateIndices(const std::vector<int>& indexStructure, int verticesStep, int stepC);

    // The positions decide how many vertices and meshes a split makes; the other buffers merely
    // follow their ranges.
    static inline std::vector<Engine::Vector3> positions;
    static inline std::vector<Engine::Color> colors;
    static inline std::vector<Engine::Color32> color32s;
    static inline std::vector<Engine::Vector2> coords1;
    static inline std::vector<Engine::Vector2> coords2;
    static inline std::vector<Engine::Vector3> normals;
    static inline std::vector<Engine::Vector4> tangents;

private:
    template <typename T>
    static void Repeat(std::vector<T>& list, const T& value, int count) {
        // A count of 0 or less appends nothing; without the test, a negative count would turn into
        // an enormous size.
        if (count > 0) list.insert(list.end(), static_cast<size_t>(count), value);
    }
    static void Split(int step, int hideFlags);

    // Scratch space for one mesh's triangles, left empty after each mesh so that its capacity can
    // be reused.
    static inline std::vector<int> indices;
    // Works as a stack: splits append at the end and Pop takes from the end, so the last part of a
    // shape comes out first.
    static inline std::vector<std::shared_ptr<Engine::Mesh>> meshes;
};

} // namespace Morvane::EngineLib
