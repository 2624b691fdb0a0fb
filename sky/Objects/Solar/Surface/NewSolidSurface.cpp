/*
 * Lights a solid body through small gradient textures and can cast one occluder's shadow on it.
 * Init bakes the lighting gradient into a strip, and LoadingComplete hands that strip to the
 * loaded material before telling the body. Just before each draw, BeforeDraw works out the
 * camera's view of the body and passes it on through the body's event. The shadow strip is not
 * built by Init, so a class that uses WriteShadows has to call RegenerateShadowLut first.
 */
#include "sky/Objects/Solar/Surface/NewSolidSurface.h"

#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/EclipseGeometry.h"
#include "sky/Scene/IViewer.h"

#include <cmath>

namespace Morvane::Sky {

// Keys must be in ascending order. Positions outside them take the nearest end colour, and an
// empty gradient is white. With keys at 0 and 0.5, t = 0.25 gives the even mix of the two. Two
// keys at one position make a hard step: the first applies up to and at that position, the second
// just above it.
Engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Engine::Color(1, 1, 1, 1);
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, c0] = keys[i - 1];
        const auto& [t1, c1] = keys[i];
        const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        return Engine::Color(c0.r + (c1.r - c0.r) * f, c0.g + (c1.g - c0.g) * f, c0.b + (c1.b - c0.b) * f,
                             c0.a + (c1.a - c0.a) * f);
    }
    return keys.back().second;
}

void NewSolidSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewSolidSurface>("Morvane.Sky.NewSolidSurface")
        .Inherit<SolidSurface>()
        .Field("Power", &NewSolidSurface::Power)
        .Field("Density", &NewSolidSurface::Density)
        .Field("RimColor", &NewSolidSurface::RimColor);
}

void NewSolidSurface::Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
                           std::shared_ptr<IInfoState> infoState, std::string mainTag) {
    SolidSurface::Init(body, std::move(time), std::move(viewer), std::move(infoState), std::move(mainTag));
    RegenerateLightingLut();
}

// Refills a strip of the right size in place, so a material that already holds it needs no new
// pointer. It does not call Apply: the caller does, after any pixel changes of its own.
void NewSolidSurface::Regenerate(std::shared_ptr<Engine::Texture2D>& lut, const ColorGradient& gradient) {
    if (!lut || lut->width() != 1 || lut->height() != kLutSize)
        lut = std::make_shared<Engine::Texture2D>(1, kLutSize, Engine::TextureFormat::ARGB32, false);
    // Dividing by 64 means the last pixel samples 63/64, about 0.98, so a key at position 1 is
    // approached but not reached.
    for (int i = 0; i < kLutSize; ++i) lut->SetPixel(0, i, gradient.Evaluate(static_cast<float>(i) / kLutSize));
    lut->SetWrapMode(Engine::TextureWrapMode::Clamp);
}

void NewSolidSurface::RegenerateLightingLut() {
    Regenerate(lightingLut, lightingColor);
    lightingLut->Apply();
}

void NewSolidSurface::RegenerateShadowLut() {
    Regenerate(shadowLut, shadowColor);
    // The end pixel is white whatever the gradient says, and with clamping lookups past the end
    // read it too. It has to be set before Apply, which uploads the pixels.
    shadowLut->SetPixel(0, kLutSize - 1, Engine::Color(1, 1, 1, 1));
    shadowLut->Apply();
}

std::shared_ptr<Engine::Material> NewSolidSurface::SharedMaterial() const {
    return meshRenderer ? meshRenderer->sharedMaterial() : nullptr;
}

// Needs the strip that Init made. The body is told last, so its listeners find the material
// already filled in; it is told even when there is no material.
void NewSolidSurface::LoadingComplete(std::int32_t lod) {
    SolidSurface::LoadingComplete(lod);
    if (auto material = SharedMaterial()) {
        material->SetTexture("_LightingLut", lightingLut);
        material->SetFloat("_Power", Power);
        material->SetFloat("_Density", Density);
        material->SetColor("_RimColor", RimColor);
    }
    if (baseBody) baseBody->RaiseMainSurfaceLoadingComplete(lod, this);
}

void NewSolidSurface::UpdateMaterial() {
    SolidSurface::UpdateMaterial();
    if (auto material = SharedMaterial()) {
        // Works on a copy, so mainColor keeps its own alpha and repeated updates do not fade it
        // further: alpha 0.8 at opacity 0.5 is written as 0.4 every time.
        Engine::Color c = mainColor;
        c.a *= opacity;
        material->SetColor("_Color", c);
    }
}

void NewSolidSurface::OnWillRenderObject() { BeforeDraw(); }

// Virtual, so a derived class can change the step without replacing the render callback. The
// record depends on the current camera and is worked out afresh on each call.
void NewSolidSurface::BeforeDraw() {
    Engine::Camera* camera = Engine::Camera::current();
    if (!camera || !baseBody) return;
    info = BaseBody::InfoFor(*camera, *transform());
    baseBody->RaiseMainSurfaceWillRender(info);
}

void NewSolidSurface::WriteShadows(SkyObject& shadow, SolarObject& light,
                                   const std::vector<std::shared_ptr<Engine::Material>>& materials) {
    auto navigator = DezOdirBase::Navigator();
    auto* occluder = dynamic_cast<SolarObject*>(&shadow);
    // Leaving here changes nothing: a shadow that was on stays on with its old values. An occluder
    // that is not a SolarObject also ends here.
    if (!navigator || !Viewer() || !baseBody || !baseBody->bodyObject || !occluder) return;
    const double jdUtc = Jd();
    // All three positions go through this one conversion with one date, so the cone is worked out
    // in a single space.
    auto scene = [&](const MathLib::Vector3D& p) { return Viewer()->AstroToScene(p, jdUtc, true, false); };
    const Engine::Vector3 b = scene(baseBody->bodyObject->Position());
    const Engine::Vector3 l = scene(light.GetPosition(jdUtc, *navigator));
    const Engine::Vector3 s = scene(occluder->GetPosition(jdUtc, *navigator));
    auto cone = EclipseGeometry::Occluder(b, static_cast<float>(baseBody->bodyObject->Radius()), l,
                                          static_cast<float>(light.Radius), s, static_cast<float>(occluder->Radius));
    for (const auto& m : materials) {
        if (!m) continue;
        // No cone means no shadow from this occluder, so the keyword is cleared to remove one left
        // by an earlier call.
        if (!cone) {
            m->DisableKeyword("SHADOW_1");
            continue;
        }
        m->SetTexture("_Shadow1Texture", shadowLut);
        m->SetVector("_Shadow1SP", Engine::Vector4(cone->SP.x, cone->SP.y, cone->SP.z, 0));
        m->SetVector("_Shadow1SPNormal", Engine::Vector4(cone->normal.x, cone->normal.y, cone->normal.z, 0));
        m->SetFloat("_Shadow1SPDistance", cone->spDistance);
        m->SetFloat("_Shadow1ShadowSize", cone->shadowSize);
        m->SetFloat("_Shadow1PenumbraSize", cone->penumbraSize);
        m->SetFloat("_Shadow1UmbraK", cone->umbraK);
        m->SetFloat("_Shadow1PenumbraK", cone->penumbraK);
        m->SetVector("_ShadowSRPos", Engine::Vector4(b.x, b.y, b.z, 0));
        m->EnableKeyword("SHADOW_1");
    }
}

void NewSolidSurface::DisableShadows(const std::vector<std::shared_ptr<Engine::Material>>& materials) {
    for (const auto& m : materials)
        if (m) m->DisableKeyword("SHADOW_1");
}

} // namespace Morvane::Sky
