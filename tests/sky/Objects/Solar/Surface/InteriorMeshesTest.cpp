// The cut-away globe's two parts: the inner part's surface leaves the wedge
// open and its cut faces close it, facing into the opening; the outer part
// covers exactly the wedge, above the globe; every face is wound to face
// along its normal as the globe's are; the layer strip shows one colour per
// layer, by radius, with the boundaries marked.
#include "sky/Objects/Solar/Surface/InteriorMeshes.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>

namespace {

using Morvane::Sky::InteriorMeshes;

constexpr float kStart = InteriorMeshes::kWedgeStart, kWidth = InteriorMeshes::kWedgeWidth;

// Degrees east of the start of the wedge, in [0, 360).
float FromStart(const Engine::Vector3& p) {
    const float lon = std::atan2(p.z, p.x) * 180.0f / std::numbers::pi_v<float>;
    return std::fmod(std::fmod(lon - kStart, 360.0f) + 360.0f, 360.0f);
}

// Triangles of a sub-mesh whose winding disagrees with their normals, against the
// globe's own rule (measured on the ordinary globe, so the test does not assume a handedness).
int MiswoundTriangles(const Engine::Mesh& mesh, int subMesh, float sign) {
    const auto tris = mesh.GetTriangles(subMesh);
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    int wrong = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Engine::Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        const Engine::Vector3 cross = Engine::Vector3::Cross(b - a, c - a);
        if (cross.magnitude() < 1e-7f) continue; // collapsed at a pole or the centre
        const Engine::Vector3 normal = n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]];
        if (Engine::Vector3::Dot(cross, normal) * sign <= 0) ++wrong;
    }
    return wrong;
}

float GlobeWinding() {
    auto sphere = Morvane::Sky::SphereMesh::Build(8, 16);
    const auto tris = sphere->GetTriangles(0);
    const auto& v = sphere->vertices();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Engine::Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        const Engine::Vector3 cross = Engine::Vector3::Cross(b - a, c - a);
        if (cross.magnitude() > 1e-5f) return Engine::Vector3::Dot(cross, a + b + c) > 0 ? 1.0f : -1.0f;
    }
    return 0;
}

TEST(InteriorMeshes, TheInnerPartLeavesTheWedgeOpenAndItsCutsFaceIntoIt) {
    auto inner = InteriorMeshes::Inner();
    ASSERT_EQ(inner->subMeshCount(), 2);
    const auto& v = inner->vertices();
    const auto& n = inner->normals();
    const auto& uv = inner->uv();
    std::set<int> surface, cuts;
    for (int i : inner->GetTriangles(0)) surface.insert(i);
    for (int i : inner->GetTriangles(1)) cuts.insert(i);
    ASSERT_FALSE(surface.empty());
    ASSERT_FALSE(cuts.empty());
    for (int i : surface) {
        ASSERT_NEAR(v[i].magnitude(), 1.0f, 1e-5f);
        // Outside the wedge (its edges included) and mapped as the ordinary globe maps the place.
        const float east = FromStart(v[i]);
        if (std::abs(v[i].y) < 0.999f) {
            EXPECT_TRUE(east >= kWidth - 0.01f || east < 0.01f || east > 359.99f) << east;
            const float lon = std::atan2(v[i].z, v[i].x) * 180.0f / std::numbers::pi_v<float>;
            EXPECT_NEAR(std::remainder(uv[i].x * 360.0f - 180.0f - lon, 360.0f), 0.0f, 0.01f);
        }
        EXPECT_NEAR(uv[i].y, std::asin(std::clamp(v[i].y, -1.0f, 1.0f)) / std::numbers::pi_v<float> + 0.5f, 1e-3f);
    }
    int atStart = 0, atEnd = 0;
    for (int i : cuts) {
        // On one of the two meridian planes, u the distance from the centre, the normal pointing into the wedge.
        EXPECT_NEAR(uv[i].x, v[i].magnitude(), 1e-5f);
        const Engine::Vector3 into =
            Engine::Vector3(std::cos((kStart + kWidth / 2) * std::numbers::pi_v<float> / 180), 0,
                            std::sin((kStart + kWidth / 2) * std::numbers::pi_v<float> / 180));
        EXPECT_GT(Engine::Vector3::Dot(n[i], into), 0.5f);
        if (std::hypot(v[i].x, v[i].z) < 1e-4f) continue;
        const float east = FromStart(v[i]);
        if (std::abs(east) < 0.01f || std::abs(east - 360) < 0.01f) ++atStart;
        else if (std::abs(east - kWidth) < 0.01f) ++atEnd;
        else ADD_FAILURE() << "a cut vertex " << east << " degrees east of the wedge's start";
    }
    EXPECT_GT(atStart, 100);
    EXPECT_EQ(atStart, atEnd);
    const float sign = GlobeWinding();
    ASSERT_NE(sign, 0.0f);
    EXPECT_EQ(MiswoundTriangles(*inner, 0, sign), 0);
    EXPECT_EQ(MiswoundTriangles(*inner, 1, sign), 0);
    // The file the build writes reads back with both parts.
    auto back = Engine::MeshFile::Read(Engine::MeshFile::Write(*inner), "inner");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->subMeshCount(), 2);
    EXPECT_EQ(back->GetTriangles(1).size(), inner->GetTriangles(1).size());
}

TEST(InteriorMeshes, TheOuterPartCoversTheWedgeAboveTheGlobe) {
    auto outer = InteriorMeshes::Outer();
    ASSERT_EQ(outer->subMeshCount(), 1);
    float least = 360, most = 0;
    for (const Engine::Vector3& p : outer->vertices()) {
        ASSERT_NEAR(p.magnitude(), InteriorMeshes::kOuterRadius, 1e-5f);
        if (std::abs(p.y) > 0.999f * InteriorMeshes::kOuterRadius) continue;
        float east = FromStart(p);
        if (east > 359.99f) east -= 360;
        least = std::min(least, east), most = std::max(most, east);
    }
    EXPECT_NEAR(least, 0, 0.01f);
    EXPECT_NEAR(most, kWidth, 0.01f);
    EXPECT_EQ(MiswoundTriangles(*outer, 0, GlobeWinding()), 0);
}

TEST(InteriorMeshes, TheLayerStripGivesEachLayerItsColourByRadius) {
    const std::vector<float> radii = {0.1917f, 0.5462f, 0.8948f, 0.9962f, 1.0f}; // the Earth's
    const int width = 256;
    const auto strip = InteriorMeshes::LayerStrip(radii, width);
    ASSERT_EQ(strip.size(), static_cast<size_t>(width) * InteriorMeshes::kStripHeight);
    auto at = [&](float r) { return strip[static_cast<size_t>(r * width)]; };
    auto same = [](Engine::Color32 a, Engine::Color32 b) { return std::tie(a.r, a.g, a.b) == std::tie(b.r, b.g, b.b); };
    // Inside each of the three wide layers one colour; each differs from the next.
    EXPECT_TRUE(same(at(0.02f), at(0.15f)));
    EXPECT_TRUE(same(at(0.25f), at(0.5f)));
    EXPECT_TRUE(same(at(0.6f), at(0.85f)));
    EXPECT_FALSE(same(at(0.1f), at(0.4f)));
    EXPECT_FALSE(same(at(0.4f), at(0.7f)));
    EXPECT_FALSE(same(at(0.7f), at(0.999f)));
    // Warmest (brightest) at the centre.
    EXPECT_GT(at(0.1f).r + at(0.1f).g, at(0.7f).r + at(0.7f).g);
    // A darker rim just inside a boundary; every row the same.
    const Engine::Color32 rim = strip[static_cast<size_t>(0.5462f * width) - 1];
    EXPECT_LT(rim.r, at(0.4f).r);
    for (int y = 1; y < InteriorMeshes::kStripHeight; ++y)
        EXPECT_TRUE(same(strip[static_cast<size_t>(y) * width + 100], strip[100]));
}

} // namespace
