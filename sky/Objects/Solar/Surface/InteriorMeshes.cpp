#include "sky/Objects/Solar/Surface/InteriorMeshes.h"

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Rendering/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Sky {

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr int kRings = 48;  // latitude steps, pole to pole
constexpr int kPerStep = 4; // longitude steps per 15 degrees
constexpr int kRadial = 24; // steps from the centre out on a cut face

Engine::Vector3 OnGlobe(double lonDeg, double latDeg, double r) {
    const double lon = lonDeg * kDeg, lat = latDeg * kDeg;
    return Engine::Vector3(static_cast<float>(r * std::cos(lat) * std::cos(lon)), static_cast<float>(r * std::sin(lat)),
                           static_cast<float>(r * std::cos(lat) * std::sin(lon)));
}

struct Builder {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<std::vector<int>> parts;

    int Add(const Engine::Vector3& p, const Engine::Vector3& n, Engine::Vector2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }
    // A quad of a grid, wound so its front faces along `n` (as the globe's faces do).
    void Quad(std::vector<int>& into, int a, int b, int c, int d, const Engine::Vector3& n) {
        // The diagonals, since a pole or the centre collapses one side of the quad.
        const Engine::Vector3 e1 = vertices[d] - vertices[a], e2 = vertices[b] - vertices[c];
        const bool front = Engine::Vector3::Dot(Engine::Vector3::Cross(e1, e2), n) >= 0;
        if (front) into.insert(into.end(), {a, c, b, b, c, d});
        else into.insert(into.end(), {a, b, c, b, d, c});
    }
    // The globe's surface from lon0 to lon1 (lon1 > lon0) at radius r; u as the
    // ordinary globe's (longitude -180 at 0), unwrapped past 1 where the span crosses the seam.
    void Surface(std::vector<int>& into, double lon0, double lon1, double r) {
        const int segments = std::max(2, static_cast<int>(std::ceil((lon1 - lon0) / 15.0 * kPerStep)));
        const int first = static_cast<int>(vertices.size()), row = segments + 1;
        for (int i = 0; i <= kRings; ++i) {
            const double lat = -90 + 180.0 * i / kRings;
            for (int s = 0; s <= segments; ++s) {
                const double lon = lon0 + (lon1 - lon0) * s / segments;
                const Engine::Vector3 n = OnGlobe(lon, lat, 1);
                Add(n * static_cast<float>(r), n,
                    Engine::Vector2(static_cast<float>((lon + 180) / 360), static_cast<float>(i) / kRings));
            }
        }
        for (int i = 0; i < kRings; ++i)
            for (int s = 0; s < segments; ++s) {
                const int a = first + i * row + s, b = a + 1, c = a + row, d = c + 1;
                const Engine::Vector3 mid =
                    OnGlobe(lon0 + (lon1 - lon0) * (s + 0.5) / segments, -90 + 180.0 * (i + 0.5) / kRings, 1);
                Quad(into, a, b, c, d, mid);
            }
    }
    // A half disc in the meridian plane of `lon`, facing `n`; u is the distance from the centre.
    void CutFace(std::vector<int>& into, double lon, const Engine::Vector3& n) {
        const int first = static_cast<int>(vertices.size()), row = kRings + 1;
        for (int k = 0; k <= kRadial; ++k) {
            const double r = static_cast<double>(k) / kRadial;
            for (int i = 0; i <= kRings; ++i)
                Add(OnGlobe(lon, -90 + 180.0 * i / kRings, r), n,
                    Engine::Vector2(static_cast<float>(r), static_cast<float>(i) / kRings));
        }
        for (int k = 0; k < kRadial; ++k)
            for (int i = 0; i < kRings; ++i) {
                const int a = first + k * row + i, b = a + 1, c = a + row, d = c + 1;
                Quad(into, a, b, c, d, n);
            }
    }
    std::shared_ptr<Engine::Mesh> Take(const char* name) {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetSubMeshCount(static_cast<int>(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) mesh->SetTriangles(parts[i], static_cast<int>(i));
        mesh->RecalculateBounds();
        return mesh;
    }
};

} // namespace

std::shared_ptr<Engine::Mesh> InteriorMeshes::Inner(float startDeg, float widthDeg) {
    Builder b;
    b.parts.resize(2);
    const double start = startDeg, end = startDeg + widthDeg;
    b.Surface(b.parts[0], end, start + 360, 1.0);
    // Each cut faces into the open wedge: east at its start, west at its end.
    const double s = start * kDeg, e = end * kDeg;
    b.CutFace(b.parts[1], start, Engine::Vector3(static_cast<float>(-std::sin(s)), 0, static_cast<float>(std::cos(s))));
    b.CutFace(b.parts[1], end, Engine::Vector3(static_cast<float>(std::sin(e)), 0, static_cast<float>(-std::cos(e))));
    return b.Take("InteriorInner");
}

std::shared_ptr<Engine::Mesh> InteriorMeshes::Outer(float startDeg, float widthDeg) {
    Builder b;
    b.parts.resize(1);
    b.Surface(b.parts[0], startDeg, startDeg + widthDeg, kOuterRadius);
    return b.Take("InteriorOuter");
}

std::vector<Engine::Color32> InteriorMeshes::LayerStrip(const std::vector<float>& radii, int width) {
    width = std::max(width, 1);
    std::vector<Engine::Color32> strip(static_cast<size_t>(width) * kStripHeight);
    const size_t count = std::max<size_t>(radii.size(), 1);
    for (int x = 0; x < width; ++x) {
        const float r = (x + 0.5f) / width;
        size_t layer = 0;
        while (layer + 1 < radii.size() && r > radii[layer]) ++layer;
        // From a white-hot centre through orange and red to a brown crust.
        const float t = count > 1 ? static_cast<float>(layer) / static_cast<float>(count - 1) : 1.0f;
        float red = 255 - 110 * t, green = 236 - 176 * t * (1.4f - 0.4f * t), blue = 150 - 110 * t;
        // A dark rim just inside each boundary sets the layers apart.
        const float edge = layer < radii.size() ? radii[layer] : 1.0f;
        if (edge - r < 1.5f / width && layer + 1 < radii.size()) red *= 0.45f, green *= 0.45f, blue *= 0.45f;
        const Engine::Color32 c(static_cast<uint8_t>(std::clamp(red, 0.0f, 255.0f)),
                                static_cast<uint8_t>(std::clamp(green, 0.0f, 255.0f)),
                                static_cast<uint8_t>(std::clamp(blue, 0.0f, 255.0f)), 255);
        for (int y = 0; y < kStripHeight; ++y) strip[static_cast<size_t>(y) * width + x] = c;
    }
    return strip;
}

} // namespace Morvane::Sky
