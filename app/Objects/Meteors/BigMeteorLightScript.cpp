#include "app/Objects/Meteors/BigMeteorLightScript.h"

#include "app/Objects/Meteors/IMeteorSky.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

#include <algorithm>

namespace Morvane::Noctilo {

void BigMeteorLightScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BigMeteorLightScript>("Morvane.Noctilo.BigMeteorLightScript");
}

void BigMeteorLightScript::Awake() { point = GetComponent<Engine::MeshRenderer>(); }

void BigMeteorLightScript::PrepareForReuse() { lastColor_ = Engine::Color(0, 0, 0, 0); }

void BigMeteorLightScript::LateUpdate() {
    if (!Light || !Sky) return;
    const Engine::Vector3 h = Light->headPosition;
    const float distance = std::max(h.magnitude(), 1e-3f);
    PixelSize = LineWidth * (100.0f / distance * 40.0f + 1.0f);
    Engine::Transform* t = transform();
    // Drawn on the unit sphere, where the sky camera's range and culling hold.
    t->SetLocalPosition(Sky->AstroToScene(MathLib::Vector3D(h / distance)));
    if (!point || !point->sharedMaterial()) return;
    const Engine::Color c(Color.r, Color.g, Color.b, Light->alpha * Color.a);
    auto material = point->sharedMaterial();
    if (!(c == lastColor_)) {
        lastColor_ = c;
        material->SetColor("_Color", c);
    }
    material->SetFloat("_Scale",
                       PixelSize * Sky->PixelScale() / static_cast<float>(std::max(Sky->ScreenHeight(), 1.0)));
    Engine::MaterialPropertyBlock block;
    block.SetMatrix("mvp1", Sky->ViewProjection() * t->localToWorldMatrix());
    point->SetPropertyBlock(block);
}

} // namespace Morvane::Noctilo
