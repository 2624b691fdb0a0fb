/*
 * Places and colours one quad per streak from the light record that MeteorsScript moves.
 * LateUpdate turns tail and head into a position, rotation and scale, picks a material by alpha,
 * and hands the renderer its matrix. The shared material and the colour last written to it are
 * static, common to all streaks, and have to be reset together.
 */
#include "app/Objects/Meteors/SimpleMeteorLightScript.h"

#include "app/Objects/Meteors/IMeteorSky.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

namespace {

std::shared_ptr<Engine::Material>& Shared() {
    static std::shared_ptr<Engine::Material> material;
    return material;
}

Engine::Color& LastSharedColor() {
    static Engine::Color color(0, 0, 0, 1);
    return color;
}

float SquaredDifference(const Engine::Color& a, const Engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

void SimpleMeteorLightScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SimpleMeteorLightScript>("Morvane.Noctilo.SimpleMeteorLightScript");
}

std::shared_ptr<Engine::Material> SimpleMeteorLightScript::SharedMaterial() {
    if (!Shared()) {
        Shared() = Engine::Resources::Load<Engine::Material>(kMaterialPath);
        // A missing material resource falls back to a plain one on the streak shader.
        if (!Shared()) Shared() = std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/MeteorStreak"));
    }
    return Shared();
}

void SimpleMeteorLightScript::ResetShared() {
    Shared().reset();
    LastSharedColor() = Engine::Color(0, 0, 0, 1);
}

void SimpleMeteorLightScript::Awake() { meshRenderer = GetComponent<Engine::MeshRenderer>(); }

void SimpleMeteorLightScript::LateUpdate() {
    if (!Light || !Sky) return;
    const MeteorLight& l = *Light;
    const Engine::Vector3 m = (l.tailPosition + l.headPosition) * 0.5f;
    Engine::Transform* t = transform();
    // Drawn on the unit sphere, where the sky camera's range and culling hold.
    constexpr float unit = 1.0f / 1024.0f;
    t->SetLocalPosition(Sky->AstroToScene(MathLib::Vector3D(m * unit)));
    const Engine::Vector3 along = l.headPosition - l.tailPosition;
    // Unit axes: the look rotation keeps the lengths it is given.
    const MathLib::QuaternionD look =
        MathLib::QuaternionD::LookRotation(MathLib::Vector3D(m).normalized(), MathLib::Vector3D(along).normalized());
    t->SetLocalRotation(Sky->AstroToScene(look.normalized()));
    // Field of view over screen height keeps the width steady on screen while zooming: 1.5 * 50 *
    // 1 / 1000 * 16 = 1.2, before the unit scale. The lower bound of 1 avoids dividing by zero.
    const float w = static_cast<float>(LineWidth * Sky->FieldOfView() * Sky->PixelScale() /
                                       std::max(Sky->ScreenHeight(), 1.0) * 16.0);
    t->SetLocalScale(Engine::Vector3(w, along.magnitude(), w) * unit);
    if (!meshRenderer) return;
    const Engine::Color c(Color.r, Color.g, Color.b, l.alpha * Color.a);
    if (l.alpha == 1.0f) {
        // The second test catches a renderer that still has the template's material, or one from
        // before ResetShared.
        if (hasOwnMaterial || meshRenderer->sharedMaterial() != SharedMaterial()) {
            meshRenderer->SetSharedMaterial(SharedMaterial());
            hasOwnMaterial = false;
        }
        // One colour can serve all opaque streaks because MeteorsScript gives them the same base
        // colour. The limit amounts to a change of 0.00001 in one channel.
        if (SquaredDifference(c, LastSharedColor()) >= 1e-10f) {
            SharedMaterial()->SetColor("_Color", c);
            LastSharedColor() = c;
        }
    } else {
        if (!hasOwnMaterial) {
            // Copied once per fade, then recoloured each frame. Writing this alpha to the shared
            // material would dim the opaque streaks too.
            meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(*SharedMaterial()));
            hasOwnMaterial = true;
        }
        meshRenderer->sharedMaterial()->SetColor("_Color", c);
    }
    // Each streak carries its own matrix: the shared material cannot.
    Engine::MaterialPropertyBlock block;
    // Built after the position, rotation and scale are set, or it would show the previous frame's
    // place.
    block.SetMatrix("mvp1", Sky->ViewProjection() * t->localToWorldMatrix());
    meshRenderer->SetPropertyBlock(block);
    // The template leaves the streak switched off until it has a place.
    meshRenderer->SetEnabled(true);
}

} // namespace Morvane::Noctilo
