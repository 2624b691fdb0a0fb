/*
 * Builds one layer's faces, tile pool and image queue, and turns the whole layer through its own
 * transform. Init has to run before the faces or managers are used.
 */
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"

#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"

namespace Morvane::Sky {

void Obj6Layer::Init(IViewer* viewer) {
    // The six faces are made the way the engine copies a template node.
    for (Engine::Ref<Obj>& face : objArray) {
        Engine::SceneObject* node = Engine::SceneObject::Create("ObjTemplate", sceneObject());
        Obj* made = node->AddComponent<Obj>();
        made->Viewer = viewer;
        face = made;
    }
    tileManager = std::make_unique<ObjTileManager>();
    textureManager = std::make_unique<ObjTextureManager>();
    transform()->SetLocalPosition(Engine::Vector3());
    transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
}

// A single sweep that brings the lowest updated draw level to slot 0, not a full sort: levels 3,
// 1, 2, all updated, end as 1, 3, 2.
void Obj6Layer::UpdateOrder() {
    for (size_t k = 1; k < objArray.size(); ++k) {
        if (objArray[k] && objArray[0] && objArray[k]->drawLevelUpdated &&
            objArray[k]->curDrawLevel < objArray[0]->curDrawLevel)
            std::swap(objArray[k], objArray[0]);
    }
}

void Obj6Layer::SetColor(Engine::Color color) {
    mainColor = color;
    hasColor = true;
}

void Obj6Layer::AngleRot(float degrees) {
    angleRot = degrees;
    ApplyRotation();
}

void Obj6Layer::ApplyRotation() {
    transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(angleRot + angleDisp, Engine::Vector3::up()));
}

// Reapplied every frame, so a direct change to angleDisp shows without a call to AngleRot.
void Obj6Layer::Update() { ApplyRotation(); }

void Obj6Layer::OnDestroy() {
    // The faces hand their tiles back first, while the pool and queue still exist.
    for (const Engine::Ref<Obj>& face : objArray)
        if (face) {
            // The last tile is read afresh each turn because removing one may take its children
            // out as well.
            face->removedTileList.clear();
            while (!face->tileList.empty()) face->RemoveTileImmediately(face->tileList.back());
            face->owner = nullptr;
        }
    // The image queue goes before the pool, since its requests hold plain pointers to the pool's
    // tiles.
    if (textureManager) textureManager->Destroy();
    textureManager.reset();
    tileManager.reset();
}

} // namespace Morvane::Sky
