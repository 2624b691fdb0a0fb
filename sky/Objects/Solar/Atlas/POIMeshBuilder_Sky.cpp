/*
 * Turns a feature's name into a flat text mesh, then moves its vertices onto a sphere just above
 * the unit globe, with y as the polar axis. Latitude, longitude and drawSize set the patch, while
 * the flat mesh's bounds give the text its proportions.
 */
#include "sky/Objects/Solar/Atlas/POIMeshBuilder_Sky.h"

#include "common/Interface/FontScripts/POIMeshBuilder.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Mesh.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Sky {

std::shared_ptr<Engine::Mesh> POIMeshBuilder_Sky::MakeMesh(POIMeshBuilder& builder, const FeatureData& feature,
                                                           const std::shared_ptr<Engine::Font>& font, int fontSize) {
    auto mesh = builder.BuildPlainTextMesh(feature.name, font, fontSize);
    MakeSphericalMesh(feature, mesh.get());
    return mesh;
}

void POIMeshBuilder_Sky::MakeSphericalMesh(const FeatureData& feature, Engine::Mesh* textMesh) {
    if (!textMesh) {
        Engine::Debug::LogError("POIMeshBuilder_Sky.MakeSphericalMesh: MESH IS NULL (" + feature.name + ")");
        return;
    }
    const double pi = std::numbers::pi;
    const double s = feature.drawSize, phi = feature.lat * pi / 180, lambda = feature.lon * pi / 180;
    const Engine::Bounds box = textMesh->bounds();
    const double minX = box.min().x, minY = box.min().y, w = box.size().x, h = box.size().y;
    // Dividing by cos(phi) keeps the ground length equal at different latitudes: drawSize 0.4 at
    // 60° gives a = 0.2, so 0.4 rad of longitude but 0.2 rad of arc. The floor of 0.001 avoids
    // dividing by zero at a pole.
    double a = (s / 2) / (std::max(std::fabs(std::cos(phi)), 0.001) * 2);
    double k = 1;
    // Holds the text to half a turn of longitude; k shrinks the height by the same factor below.
    if (2 * a > pi) {
        k = 2 * a / pi;
        a = pi / 2;
    }
    const double aspect = w > 0 ? (h / 2) / (w / 2) : 0;
    const double b = (s / 2) / 2 * aspect / k;
    const double r = 1.015 + 0.01 * s;
    std::vector<Engine::Vector3> vertices = textMesh->vertices();
    for (Engine::Vector3& v : vertices) {
        // A box without width or height collapses onto the centre line instead of dividing by
        // zero.
        const double L = lambda - a + (w > 0 ? 2 * a * (v.x - minX) / w : a);
        const double B = phi - b + (h > 0 ? 2 * b * (v.y - minY) / h : b);
        v = Engine::Vector3(static_cast<float>(r * std::cos(L) * std::cos(B)), static_cast<float>(r * std::sin(B)),
                            static_cast<float>(r * std::sin(L) * std::cos(B)));
    }
    textMesh->SetVertices(std::move(vertices));
    textMesh->RecalculateNormals();
    textMesh->RecalculateBounds();
}

} // namespace Morvane::Sky
