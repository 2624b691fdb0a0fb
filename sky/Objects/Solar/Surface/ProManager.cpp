/*
 * Holds what the prominences of one star share: a material, the emitters below the root and the
 * list of items those emitters fill. Awake gathers the emitters and makes sure the material
 * exists, though an emitter may ask for it earlier, since it is created on demand. Update then
 * writes colour and clock once per frame, which reaches all items through the shared material.
 */
#include "sky/Objects/Solar/Surface/ProManager.h"

#include "common/EngineLib/Helper.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Surface/ProEmmiter.h"

#include <algorithm>

namespace Morvane::Sky {

void ProManager::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProManager>("Morvane.Sky.ProManager")
        .Field("color", &ProManager::color)
        .Field("material", &ProManager::material)
        .Field("textureWidth", &ProManager::textureWidth);
}

const std::shared_ptr<Engine::Material>& ProManager::Material() {
    if (!material) material = Helper::CreateTempMaterial(kShader);
    return material;
}

// Works on the list gathered in Awake, so a call before that scales nothing.
void ProManager::ItemsScale(float v) {
    for (ProEmmiter* e : emmiters)
        if (e) e->transform()->SetLocalScale(Engine::Vector3(v, v, v));
}

void ProManager::Awake() {
    // A single row of pixels; a width of zero or less is raised to 1 so the size stays valid.
    texture = std::make_shared<Engine::Texture2D>(std::max(textureWidth, 1), 1, Engine::TextureFormat::RGBA32, false);
    texture->filterMode = Engine::FilterMode::Point;
    emmiters = sceneObject()->GetComponentsInChildren<ProEmmiter>(true);
    // The emitter on the root itself is the manager's own, not a descendant's.
    std::erase_if(emmiters, [this](ProEmmiter* e) { return e->sceneObject() == sceneObject(); });
    Material();
}

void ProManager::Update() {
    if (!material) return;
    material->SetColor("_Color", color);
    // The shader's clock: the items' delays and durations count from it.
    material->SetFloat("_AnimTime", static_cast<float>(Engine::Time::time()));
}

} // namespace Morvane::Sky
