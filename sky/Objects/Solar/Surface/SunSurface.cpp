#include "sky/Objects/Solar/Surface/SunSurface.h"

#include "platform/Core/Debug.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Morvane::Sky {

void SunSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SunSurface>("Morvane.Sky.SunSurface")
        .Inherit<SolidSurface>()
        .Field("Speed", &SunSurface::Speed);
}

float SunSurface::LimbDarkening(float mu) {
    const float m = std::clamp(mu, 0.0f, 1.0f);
    return 1.0f - kLimbU * (1.0f - m) - kLimbV * (1.0f - m * m);
}

std::string SunSurface::DetailTextureName(char side, std::int32_t lod) {
    char level[8];
    std::snprintf(level, sizeof level, "%02d", std::clamp(lod, 0, kMaxDetailLevel));
    return std::string("Stars/Detail/StarDetail") + side + level;
}

float SunSurface::DetailScroll(double seconds, float speed) {
    return static_cast<float>(std::remainder(seconds / 20.0 * speed, 1.0));
}

float SunSurface::AAFactor(float pixelSize, int screenHeight) {
    return 1.0f + 5.0f * std::clamp(pixelSize / static_cast<float>(std::max(1, screenHeight)), 0.0f, 1.0f);
}

void SunSurface::PlaceObjectBeforeCamera(Engine::Transform& t, float radius, float shift,
                                         Engine::Vector3 cameraPosition, float cameraDistance,
                                         Engine::Vector3 basePosition) {
    const float d = cameraDistance;
    if (d <= 0.0f) return;
    // The visible rim lies in the plane e from the centre; the glow sits shift nearer the eye.
    const float e = radius * radius / d;
    const float scale = (d - e - shift) * std::sqrt(radius * radius - e * e) / (d - e) / radius;
    Engine::Vector3 dir = cameraPosition - basePosition;
    dir = dir.magnitude() > 1e-5f ? dir.normalized() : Engine::Vector3::zero();
    if (std::isnan(scale)) {
        Engine::Debug::LogError("PlaceObjectBeforeCamera error (" + t.sceneObject()->name() + ")");
        return;
    }
    t.SetLocalScale(Engine::Vector3(scale, scale, scale));
    t.SetPosition(basePosition + dir * (e + shift));
    t.SetRotation(Engine::Quaternion::LookRotation(dir * -(e + shift)) *
                  Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3(1, 0, 0)));
}

bool SunSurface::ApplyDetailTextures(std::int32_t lod) {
    auto material = Material();
    if (!material || !material->HasProperty("_DetailLTex")) return false;
    const std::int32_t level = std::clamp(lod, 0, kMaxDetailLevel);
    if (level == detailLevel_) return true;
    for (const char side : {'L', 'R'}) {
        const std::string name = DetailTextureName(side, level);
        // A build without the generated noise leaves the plain map; no error for that.
        if (Engine::Resources::Find(name).empty()) return false;
        material->SetTexture(std::string("_Detail") + side + "Tex", Engine::Resources::Load<Engine::Texture2D>(name));
    }
    detailLevel_ = level;
    return true;
}

void SunSurface::LoadingComplete(std::int32_t lod) {
    detailLevel_ = -1; // a new material from the loader
    ApplyDetailTextures(lod);
    SolidSurface::LoadingComplete(lod);
}

void SunSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    auto material = Material();
    if (!material) return;
    const float r = DetailScroll(Engine::Time::timeSinceLevelLoad(), Speed);
    material->SetTextureOffset("_DetailLTex", Engine::Vector2(r, 0));
    material->SetTextureOffset("_DetailRTex", Engine::Vector2(-r, 0));
    material->SetVector("_LimbDarkening", Engine::Vector4(kLimbU, kLimbV, 0, 0));
    if (Viewer() && solarObject)
        material->SetFloat("_AAFactor", AAFactor(Viewer()->PixelSize(*solarObject, Jd()), Engine::Screen::height()));
}

} // namespace Morvane::Sky
