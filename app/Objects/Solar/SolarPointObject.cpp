/*
 * Draws one solar-system body as a disc whose size is given in pixels, not in scene units. Awake
 * builds the child node, its mesh and a private material; Create hands over the body and the rig;
 * Place then runs on Create, on enable and on each Update, and works everything out again from the
 * current date. Place copes with being called before Create, or with no navigator, by hiding the
 * disc.
 */
#include "app/Objects/Solar/SolarPointObject.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Styles.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Stars/StarsScript.h"

namespace Morvane::Noctilo {

void SolarPointObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarPointObject>("Morvane.Noctilo.SolarPointObject")
        .Field("material", &SolarPointObject::material);
}

void SolarPointObject::Awake() {
    auto* point = Engine::SceneObject::Create("Point", sceneObject());
    auto* filter = point->AddComponent<Engine::MeshFilter>();
    renderer_ = point->AddComponent<Engine::MeshRenderer>();
    auto mesh = std::make_shared<Engine::Mesh>("SolarPoint");
    mesh->MarkDynamic();
    filter->SetSharedMesh(mesh);
    if (material) {
        // The copy lets each disc set its own size, colour and matrix without changing the
        // material shared with others. Without a material own_ stays null, and Place then moves
        // the node but draws nothing.
        own_ = std::make_shared<Engine::Material>(*material);
        renderer_->SetSharedMaterial(own_);
    }
    renderer_->SetEnabled(false);
}

void SolarPointObject::Create(std::shared_ptr<Sky::SolarObject> solarObject, SkyViewerScript* viewer,
                              const std::string& mainTag) {
    solarObject_ = std::move(solarObject);
    viewer_ = viewer;
    if (!mainTag.empty()) sceneObject()->SetName(mainTag);
    Place();
}

void SolarPointObject::Place() {
    // Reset first, so that every early return below leaves a size of 0 rather than the last
    // frame's.
    pixelSize_ = 0;
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!solarObject_ || !viewer_ || !navigator) {
        if (renderer_) renderer_->SetEnabled(false);
        return;
    }
    const double jd = viewer_->NowJd ? viewer_->NowJd() : solarObject_->CachedJd;
    const MathLib::Vector3D at = solarObject_->GetPosition(jd, *navigator);
    transform()->SetPosition(viewer_->AstroToScene(at, true, false));
    if (!renderer_ || !own_) return;
    pixelSize_ = viewer_->PixelSize(solarObject_, jd);
    // Only the direction from the camera counts from here on; the distance has already gone into
    // pixelSize_.
    const MathLib::Vector3D d = (at - viewer_->Position()).normalized();
    const bool show = pixelSize_ > 0.0f && viewer_->GetVisibility(d, pixelSize_);
    renderer_->SetEnabled(show);
    if (!show) return;
    // The disc lives in the star camera's frame, one unit out, whatever the parent's placement.
    renderer_->transform()->SetPositionAndRotation(Engine::Vector3(0, 0, 0), Engine::Quaternion::identity());
    const Engine::Vector3 unit(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z));
    Engine::Mesh& mesh = *renderer_->sceneObject()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    mesh.Clear();
    // The four corners coincide, so the mesh has no area of its own: the UVs from -1 to 1 tell the
    // corners apart and _PixelSize carries the extent. The two triangles share the edge between
    // corners 1 and 2.
    mesh.SetVertices({unit, unit, unit, unit});
    mesh.SetUV({Engine::Vector2(-1, -1), Engine::Vector2(-1, 1), Engine::Vector2(1, -1), Engine::Vector2(1, 1)});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    own_->SetFloat("_PixelSize", pixelSize_);
    own_->SetColor("_Color", Interface::Styles::Instance().ColorByKey(ColorKey));
    own_->SetMatrix("mvp1", Sky::StarsScript::mvp1);
}

} // namespace Morvane::Noctilo
