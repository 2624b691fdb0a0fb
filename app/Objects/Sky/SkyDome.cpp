/*
 * Draws the daytime sky as a half sphere around the observer, coloured per vertex and faded as a
 * whole. Awake builds the mesh, gives the dome its own material and leaves it hidden. Apply then
 * turns the sun's altitude, the atmosphere switch and the close view's fade into one opacity,
 * which drives the renderer, the material and a global shader value that other objects read.
 */
#include "app/Objects/Sky/SkyDome.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Noctilo {

namespace {

constexpr int kAzimuthSteps = 72, kAltitudeSteps = 18;
// Inside the star camera's 0.1..2 depth range, like the stars on the unit sphere.
constexpr float kRadius = 1.0f;

std::shared_ptr<Engine::Mesh> HalfSphere() {
    const Engine::Color zenith(0.19f, 0.38f, 0.74f, 1.0f), horizon(0.62f, 0.76f, 0.92f, 1.0f);
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    for (int j = 0; j <= kAltitudeSteps; ++j) {
        // Zero at the horizon and 1 at the zenith. The exponent below 1 makes the blue come in
        // early: at 30 degrees the sine is 0.5 and t is already about 0.66.
        const double h = 0.5 * std::numbers::pi * j / kAltitudeSteps;
        // Paler near the horizon, where the light crosses more air.
        const float t = static_cast<float>(std::pow(std::sin(h), 0.6));
        const Engine::Color c = Engine::Color::Lerp(horizon, zenith, t);
        // The last column repeats the first one's position, closing the ring without wrapping
        // indices; hence 73 vertices per row for 72 steps.
        for (int i = 0; i <= kAzimuthSteps; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kAzimuthSteps;
            vertices.emplace_back(static_cast<float>(kRadius * std::sin(a) * std::cos(h)),
                                  static_cast<float>(kRadius * std::sin(h)),
                                  static_cast<float>(kRadius * std::cos(a) * std::cos(h)));
            colors.push_back(c);
        }
    }
    const int row = kAzimuthSteps + 1;
    for (int j = 0; j < kAltitudeSteps; ++j)
        for (int i = 0; i < kAzimuthSteps; ++i) {
            // The corners of one grid cell, a and b on the lower ring, c and d above them. For j =
            // 1, i = 0 they are 73, 74, 146 and 147.
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Engine::Mesh>("SkyDome");
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles, 0, false);
    // Round the observer whatever the view: never culled.
    mesh->SetBounds(Engine::Bounds(Engine::Vector3::zero(), Engine::Vector3::one() * 4.0f));
    return mesh;
}

} // namespace

float SkyDome::OpacityBySunAltitude(double altitude) {
    // std::clamp would pass a NaN through to the shaders; an infinite altitude also counts as
    // dark.
    if (!std::isfinite(altitude)) return 0.0f;
    return static_cast<float>(
        std::clamp((altitude - kDarkSunAltitude) / (kLitSunAltitude - kDarkSunAltitude), 0.0, 1.0));
}

void SkyDome::Apply(double sunAltitude, bool atmosphereOn, float infoFade, const Engine::Matrix4x4& mvp) {
    // The factors multiply: a half-lit sky with the fade at 0.5 gives 0.25.
    zoomAlpha = atmosphereOn ? OpacityBySunAltitude(sunAltitude) * std::clamp(infoFade, 0.0f, 1.0f) : 0.0f;
    // Bodies drawn over the dome let its blue through their unlit side.
    Engine::Shader::SetGlobalFloat("_SkyDayAlpha", zoomAlpha);
    // The global value is set before this check, so it follows the sun, and drops to 0 with the
    // atmosphere off, even when there is no renderer.
    if (!renderer_) return;
    renderer_->SetEnabled(zoomAlpha > 0.0f);
    if (!material) return;
    material->SetFloat("_Alpha", zoomAlpha);
    material->SetMatrix("mvp1", mvp);
}

void SkyDome::Awake() {
    auto* filter = GetOrAddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(HalfSphere());
    renderer_ = GetOrAddComponent<Engine::MeshRenderer>();
    if (material) {
        // Each dome keeps its own opacity.
        material = std::make_shared<Engine::Material>(*material);
        renderer_->SetSharedMaterial(material);
    }
    // Hidden until an Apply yields an opacity above 0.
    renderer_->SetEnabled(false);
}

void SkyDome::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyDome>("Morvane.Noctilo.SkyDome").Field("material", &SkyDome::material);
}

} // namespace Morvane::Noctilo
