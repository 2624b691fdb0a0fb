/*
 * Computes the per-star geometry of the star buffers and packs it into a mesh. Append adds four
 * vertices, six triangle indices and one point index for a star, keeping the streams equally long.
 * ApplyTo then replaces the contents of a mesh with them, and ToMesh does the same for a new one.
 * The magnitude goes into the normal's z, where visibility and magnitude lookups read it back.
 */
#include "sky/Objects/Stars/StarQuad.h"

#include "platform/Rendering/Mesh.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

float StarQuad::MagnitudeIndex(float magnitude) {
    // Magnitude 5 gives 5. Stars brighter than about 0.97 all get 32 and those fainter than about
    // 7 all get 2, so the index alone cannot order them.
    return std::clamp(50.0f * std::pow(10.0f, magnitude / -5.0f), 2.0f, 32.0f);
}

Engine::Vector3 StarQuad::Direction(double raHours, double decDegrees) {
    return static_cast<Engine::Vector3>(SkyUtils::RaDecToWorld(raHours, decDegrees));
}

uint8_t StarQuad::ColorIndexFromBV(double bv) { return SkyUtils::ColorIndexFromBV(bv); }

Engine::Vector2 StarQuad::AtlasCorner(uint8_t c, int corner) {
    // Bits 6 and 7 choose the column, bits 4 and 5 the row; the low four bits are dropped. Index
    // 90 is column 1, row 1, so u runs 0.5 to 1 and v 0.5 to 0.75, row 0 having the highest v.
    const int column = (c >> 6) & 3, row = (c >> 4) & 3;
    const Engine::Vector2 u = kUvTemplate[static_cast<size_t>(corner)];
    return Engine::Vector2(kUvSize.x * (u.x + static_cast<float>(column)),
                           kUvSize.y * (u.y + static_cast<float>(3 - row)));
}

void StarQuad::Streams::Append(const StarEntry& star, float size, bool coloured) {
    const int base = static_cast<int>(vertices.size());
    const Engine::Vector3 direction = Direction(star.ra, star.dec);
    const uint8_t color = ColorIndexFromBV(star.bv);
    // Small stars appended earlier left no uv0, so zeros fill their places before the first
    // coloured star's coordinates.
    if (coloured && uv.size() < vertices.size()) uv.resize(vertices.size());
    for (int c = 0; c < 4; ++c) {
        const Engine::Vector2 corner = kCorners[static_cast<size_t>(c)] * size;
        vertices.push_back(direction);
        normals.emplace_back(corner.x, corner.y, star.magnitude);
        uv2.push_back(corner);
        if (coloured) uv.push_back(AtlasCorner(color, c));
        else if (!uv.empty()) uv.emplace_back(0.0f, 0.0f);
    }
    for (int i : kIndices) triangles.push_back(base + i);
    points.push_back(base);
}

std::shared_ptr<Engine::Mesh> StarQuad::Streams::ToMesh(const std::string& name) const {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    ApplyTo(*mesh);
    return mesh;
}

void StarQuad::Streams::ApplyTo(Engine::Mesh& mesh) const {
    mesh.Clear();
    // A full buffer of 16384 stars has exactly 65536 vertices, whose highest index, 65535, still
    // fits 16 bits.
    mesh.SetIndexFormat(vertices.size() > 65536 ? Engine::IndexFormat::UInt32 : Engine::IndexFormat::UInt16);
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUV2(uv2);
    if (!uv.empty()) mesh.SetUV(uv);
    mesh.SetSubMeshCount(2);
    mesh.SetIndices(points, Engine::MeshTopology::Points, 0, false);
    mesh.SetIndices(triangles, Engine::MeshTopology::Triangles, 1, false);
    // Every star lies on the unit sphere whatever the view: never cull the buffer.
    mesh.SetBounds(Engine::Bounds(Engine::Vector3::zero(), Engine::Vector3::one() * 2.0f));
}

} // namespace Morvane::Sky
