#include "app/Objects/Sky/SkyAtmosphere.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Morvane::Noctilo {

namespace {

constexpr int kAzimuthSteps = 360;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// A band of the unit sphere between two altitudes (degrees, top above bottom).
// The colour's red carries how far down the band a vertex lies (0 at its top,
// 1 at its foot), which the ground shader turns into haze and fading.
std::shared_ptr<Engine::Mesh> Band(const std::string& name, double topDegrees, double bottomDegrees, int rows) {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    for (int j = 0; j <= rows; ++j) {
        const double t = static_cast<double>(j) / rows;
        const double h = (topDegrees + (bottomDegrees - topDegrees) * t) * kDegToRad;
        for (int i = 0; i <= kAzimuthSteps; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kAzimuthSteps;
            vertices.emplace_back(static_cast<float>(std::sin(a) * std::cos(h)), static_cast<float>(std::sin(h)),
                                  static_cast<float>(std::cos(a) * std::cos(h)));
            colors.emplace_back(static_cast<float>(t), 0.0f, 0.0f, 1.0f);
        }
    }
    const int row = kAzimuthSteps + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < kAzimuthSteps; ++i) {
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles, 0, false);
    // Round the observer whatever the view: never culled.
    mesh->SetBounds(Engine::Bounds(Engine::Vector3::zero(), Engine::Vector3::one() * 4.0f));
    return mesh;
}

Engine::MeshRenderer* Part(Engine::SceneObject& parent, const char* name) {
    auto* node = Engine::SceneObject::Create(name, &parent);
    node->SetLayer(parent.layer());
    node->AddComponent<Engine::MeshFilter>();
    auto* renderer = node->AddComponent<Engine::MeshRenderer>();
    renderer->SetEnabled(false);
    return renderer;
}

void SetMesh(Engine::MeshRenderer* renderer, std::shared_ptr<Engine::Mesh> mesh) {
    if (auto* filter = renderer->sceneObject()->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
}

} // namespace

double SkyAtmosphere::LandDepth(float height) {
    const double h = std::isfinite(height) ? std::clamp(static_cast<double>(height), 0.1, 4.0) : 0.75;
    return kLandDepthDegrees * h;
}

void SkyAtmosphere::Awake() {
    water_ = Part(*sceneObject(), "Water");
    reflection_ = Part(*sceneObject(), "HorizonReflection");
    horizon_ = Part(*sceneObject(), "Horizon");
}

void SkyAtmosphere::Apply(bool waterOn, bool horizonOn, float infoFade, const Engine::Matrix4x4& mvp) {
    if (!water_ || !horizon_ || !reflection_) return;
    if (viewerHeight != builtHeight_) {
        // The land sits on the water; its reflection reaches as far below the shore as the land stands above it.
        const double land = LandDepth(viewerHeight);
        SetMesh(horizon_, Band("Horizon", 0.0, -land, 2));
        SetMesh(reflection_, Band("HorizonReflection", -land, -2.0 * land, 2));
        SetMesh(water_, Band("Water", -land, -90.0, 24));
        builtHeight_ = viewerHeight;
    }
    const float fade = std::clamp(infoFade, 0.0f, 1.0f);
    const bool inView = ReachesHorizon(mvp);
    const auto place = [&](Engine::MeshRenderer* renderer, bool on) {
        const auto& material = renderer->sharedMaterial();
        shown_ = on && fade > 0.0f && material != nullptr;
        // Each pixel of a software rasteriser costs; a ground wholly below the view costs its triangles.
        renderer->SetEnabled(shown_ && inView);
        if (!material) return;
        material->SetMatrix("mvp1", mvp);
        material->SetFloat("_FogColorBias", fogColorBias);
        material->SetFloat("_InfoFade", fade);
    };
    place(water_, waterOn || horizonOn);
    waterShown_ = shown_;
    place(reflection_, waterOn && horizonOn);
    place(horizon_, horizonOn);
    landShown_ = shown_;
}

bool SkyAtmosphere::ReachesHorizon(const Engine::Matrix4x4& mvp) {
    // The view's directions are the positive combinations of its four corner rays, so one of them
    // reaches the horizon (y 0 in the observer's frame) when any direction does.
    const Engine::Matrix4x4 inverse = mvp.inverse();
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Engine::Vector4 near = inverse * Engine::Vector4(x, y, 0.0f, 1.0f);
            const Engine::Vector4 far = inverse * Engine::Vector4(x, y, 1.0f, 1.0f);
            if (std::fabs(near.w) < 1e-12f || std::fabs(far.w) < 1e-12f) return true;
            const float down = far.y / far.w - near.y / near.w;
            if (!std::isfinite(down) || down <= 1e-4f) return true;
        }
    return false;
}

bool SkyAtmosphere::Covers(double altitudeDegrees, bool waterShown, bool landShown, float viewerHeight) {
    if (landShown && altitudeDegrees < 0) return true;
    return waterShown && altitudeDegrees < -LandDepth(viewerHeight);
}

void SkyAtmosphere::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyAtmosphere>("Morvane.Noctilo.SkyAtmosphere")
        .Field("fogColorBias", &SkyAtmosphere::fogColorBias)
        .Field("viewerHeight", &SkyAtmosphere::viewerHeight);
}

} // namespace Morvane::Noctilo
