/*
 * Moves a bright meteor's head and trail each frame from the state in Light. LateUpdate places the
 * head, refreshes the trail's countdown, lets UpdateTail record and draw the ring, then sets the
 * head's material and matrix. Since the component is reused, PrepareForReuse must run between two
 * lives, or the new streak would start with the old one's trail.
 */
#include "app/Objects/Meteors/BigMeteorLightScript.h"

#include "app/Objects/Meteors/IMeteorSky.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Lines/PlainLineMesh.h"

#include <algorithm>

namespace Morvane::Noctilo {

void BigMeteorLightScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BigMeteorLightScript>("Morvane.Noctilo.BigMeteorLightScript")
        .Field("tailLength", &BigMeteorLightScript::tailLength);
}

void BigMeteorLightScript::Awake() {
    point = GetComponent<Engine::MeshRenderer>();
    tail = GetComponentInChildren<Sky::PlainLineMesh>(true);
    if (tail) tail->sceneObject()->SetActive(false);
}

void BigMeteorLightScript::PrepareForReuse() {
    // Forgetting the last colour makes the next life send its own to the materials.
    lastColor_ = Engine::Color(0, 0, 0, 0);
    tailInit = false;
    tailWasVisible = 0;
    if (tail) tail->sceneObject()->SetActive(false);
}

void BigMeteorLightScript::LateUpdate() {
    if (!Light || !Sky) return;
    const MathLib::Vector3D h(Light->headPosition);
    // The floor keeps the divisions below finite when the head is at the origin.
    const double distance = std::max(h.magnitude(), 1e-3);
    // At distance 1024 the factor is 4000 / 1024 + 1, about 4.9; at 512 it is about 8.8.
    const float width = LineWidth * static_cast<float>(100.0 / distance * 40.0 + 1.0);
    PixelSize = width;
    Engine::Transform* t = transform();
    // Drawn on the unit sphere, where the sky camera's range and culling hold.
    t->SetLocalPosition(Sky->AstroToScene(h / distance));
    // Must come before UpdateTail, which spends one frame of this count. With 16, the trail shows
    // on the last visible frame and on 15 more.
    if (Sky->GetVisibility(h, 0)) tailWasVisible = tailLength;
    UpdateTail(h, width);
    const Engine::Color c(Color.r, Color.g, Color.b, Light->alpha * Color.a);
    if (!(c == lastColor_)) {
        lastColor_ = c;
        if (tail) tail->lineColor = c;
        if (point && point->sharedMaterial()) point->sharedMaterial()->SetColor("_Color", c);
    }
    if (!point || !point->sharedMaterial()) return;
    // The size becomes a share of the screen height: 5 pixels at scale 2 on a height of 1000 give
    // 0.01.
    point->sharedMaterial()->SetFloat("_Scale", PixelSize * Sky->PixelScale() /
                                                    static_cast<float>(std::max(Sky->ScreenHeight(), 1.0)));
    Engine::MaterialPropertyBlock block;
    block.SetMatrix("mvp1", Sky->ViewProjection() * t->localToWorldMatrix());
    point->SetPropertyBlock(block);
    // The template leaves the head switched off until it has a place.
    point->SetEnabled(true);
}

void BigMeteorLightScript::UpdateTail(const MathLib::Vector3D& head, float width) {
    if (!tail || tailLength < 1) return;
    // Recorded even while the trail is hidden, so the ring has no gaps once it shows.
    tailPath[tailStart] = head;
    if (tailWasVisible > 0) {
        Engine::SceneObject* node = tail->sceneObject();
        if (!node->activeSelf()) node->SetActive(true);
        if (!tailInit) {
            // On first sight every slot takes the head's place, so the trail grows from nothing
            // instead of reaching back to stale positions.
            for (std::int32_t i = 0; i < tailLength; ++i) tailPath[i] = head;
            tailInit = true;
        }
        tail->lineWidth = width;
        // The slot after the one just written holds the oldest sample: with 16 slots and tailStart
        // 3, the path runs 4 to 15, then 0 to 3.
        tail->GenerateMesh(tailPath, (tailStart + 1) % tailLength, tailLength, head);
        // The ring is stored about the head; scaled by the head's distance it lands on the unit
        // sphere round the camera like the head, every sample keeping its direction.
        Engine::Transform* t = tail->transform();
        const float unit = static_cast<float>(1.0 / std::max(head.magnitude(), 1e-3));
        t->SetLocalPosition(Engine::Vector3(0, 0, 0));
        t->SetLocalRotation(Sky->AstroToScene(MathLib::QuaternionD::identity()));
        t->SetLocalScale(Engine::Vector3(unit, unit, unit));
        if (auto m = tail->OwnMaterial()) m->SetMatrix("mvp1", Sky->ViewProjection() * t->localToWorldMatrix());
    } else if (tail->sceneObject()->activeSelf()) {
        tail->sceneObject()->SetActive(false);
    }
    tailStart = (tailStart + 1) % tailLength;
    tailWasVisible = std::max(tailWasVisible - 1, 0);
}

} // namespace Morvane::Noctilo
