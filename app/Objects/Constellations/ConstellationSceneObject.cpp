/*
 * Places one constellation's artwork in the sky, loads its mesh on demand and fades it in and out.
 * Once a constellation and a viewer are bound, each update recomputes the node's pose and a
 * separate matrix through which the artwork is drawn. The brightness update decides whether the
 * mesh is wanted, which starts a load or lets the mesh go; the load's answer comes back through a
 * callback that installs mesh, texture and visibility together. A ticket and a loading flag,
 * shared by these steps, keep outdated answers out.
 */
#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Sky/PictureMemory.h"

#include "common/LOD/LodResourceLoader.h"
#include "math/MathEx.h"
#include "platform/Rendering/Bounds.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Constellations/StarGraph.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <map>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr float kUnbounded = 1e30f;

// Astronomical coordinates in double precision. main turns toward the anchor's direction and model
// toward the artwork's own, each rolled by the constellation's angle about its line of sight.
struct Placement {
    MathLib::Vector3D observer, anchor, imageDirection;
    MathLib::QuaternionD main, model;
};

// Without a navigator or a viewer the stored Direction is used; without a navigator the observer
// is at the origin, and without time data the date is 0.
Placement PlacementOf(Sky::Constellation& c, Sky::IConstellationView* viewer, const Sky::ITimeData* timeData) {
    auto navigator = Sky::DezOdirBase::Navigator();
    const double jd = timeData ? timeData->Jd() : 0.0;
    Placement p;
    const MathLib::Vector3D a = navigator && viewer ? c.GetDirection(*viewer, jd, *navigator) : c.Direction;
    p.observer = navigator ? navigator->Position(jd) : MathLib::Vector3D();
    // Measured from the observer, so the anchor travels along and keeps its distance.
    p.anchor = a.normalized() * static_cast<double>(Sky::Constellation::MagicDistance) + p.observer;
    // The right-hand rotation acts first: look along the direction, then roll about it. These
    // double quaternions take radians, hence kDeg.
    p.main = MathLib::QuaternionD::AngleAxis(c.angle * kDeg, a) * MathLib::QuaternionD::LookRotation(a);
    p.imageDirection = c.imageDirection().normalized();
    p.model = MathLib::QuaternionD::AngleAxis(c.angle * kDeg, p.imageDirection) *
              MathLib::QuaternionD::LookRotation(p.imageDirection);
    return p;
}

} // namespace

ConstellationSceneObject::MeshLoad& ConstellationSceneObject::LoadMesh() {
    // One loader serves all artworks and is returned by reference, so assigning to the result
    // replaces it for every later load. Whatever stands here must report a failure by calling done
    // with null, or the caller keeps waiting.
    static MeshLoad load = [](const std::string& name, std::function<void(MeshResource)> done) {
        // Artwork is optional: one that is not shipped is no failure worth an error line.
        if (Engine::Resources::Find(name).empty() && Engine::Resources::Find(name + "00").empty()) {
            done(nullptr);
            return;
        }
        auto work = LodResourceLoader::MainLoader().EnqueueLoadMeshAsync(name, std::nullopt, done,
                                                                         ResourceSourceType::EngineResource);
        // A load answered from the cache at once never calls back.
        if (work && work->IsCompleted()) done(work->LoadedResource);
    };
    return load;
}

std::shared_ptr<Engine::Texture2D> ConstellationSceneObject::ArtworkTexture(const std::string& model) {
    // Weak entries share a texture among its holders without keeping it alive. After the last
    // holder lets go, or after a failed load, the next call loads again.
    static std::map<std::string, std::weak_ptr<Engine::Texture2D>> loaded;
    if (auto held = loaded[model].lock()) return held;
    auto texture = Sky::StarsScript::LoadMipMappedTexture("Textures/Constellations/" + model + "/");
    loaded[model] = texture;
    if (texture) PictureMemory::Shared().Add(texture, PictureMemory::Kind::Artwork);
    return texture;
}

void ConstellationSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ConstellationSceneObject>("Morvane.Noctilo.ConstellationSceneObject");
}

void ConstellationSceneObject::Awake() {
    // Without an "Image" descendant the members stay null, and the methods below test for that.
    image = sceneObject()->FindInDescendantsBreadthFirst("Image");
    if (!image) return;
    imageMeshFilter = image->GetOrAddComponent<Engine::MeshFilter>();
    imageMeshRenderer = image->GetOrAddComponent<Engine::MeshRenderer>();
    // Every artwork fades on its own: a copy of the template's material.
    if (imageMeshRenderer->sharedMaterial()) imageMeshRenderer->material();
    // Stays hidden until a mesh is installed.
    image->SetActive(false);
}

// Time data, viewer and info state are kept as plain pointers, not owned, and are used on later
// frames, so they must outlive this object or be replaced by another call.
void ConstellationSceneObject::Create(std::shared_ptr<Sky::Constellation> constellation, const Sky::ITimeData* timeData,
                                      Sky::IConstellationView* viewer, Sky::IConstellationInfoState* infoState) {
    constellation_ = std::move(constellation);
    timeData_ = timeData;
    viewer_ = viewer;
    InfoState = infoState;
    if (constellation_) sceneObject()->SetName(constellation_->name);
    Place();
}

void ConstellationSceneObject::Place() {
    if (!constellation_ || !viewer_) return;
    const Placement p = PlacementOf(*constellation_, viewer_, timeData_);
    transform()->SetLocalPosition(viewer_->AstroToScene(p.anchor, true, false));
    transform()->SetLocalRotation(viewer_->AstroToScene(p.main, true));
    const float k = Sky::StarGraph::kSceneToStarCamera;
    transform()->SetLocalScale(Engine::Vector3(k, k, k));
    SetImageParams();
}

void ConstellationSceneObject::SetImageParams() {
    if (!image || !constellation_) return;
    const Placement p = PlacementOf(*constellation_, viewer_, timeData_);
    // Undoing the node's rotation expresses the artwork's pose in the node's own frame, since the
    // image is its child.
    const MathLib::QuaternionD inverse = p.main.Inverse();
    // The artwork stands 40 units from the observer along its own direction; taking away the
    // anchor makes that an offset from the node.
    const auto localPosition =
        static_cast<Engine::Vector3>(inverse * (p.imageDirection * 40.0 + p.observer - p.anchor));
    const float scale = constellation_->scale * Sky::Constellation::MagicScaleMultiplier;
    const auto localRotation = static_cast<Engine::Quaternion>(inverse * p.model);
    image->transform()->SetLocalPosition(localPosition);
    image->transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
    image->transform()->SetLocalRotation(localRotation);
    // Drawn through the star camera like the figures: the artwork's own
    // astronomical placement about the observer, scaled into its depth range.
    if (imageMeshRenderer && imageMeshRenderer->sharedMaterial()) {
        const float k = Sky::StarGraph::kSceneToStarCamera;
        // Built relative to the observer, so that together with the local matrix the observer and
        // the anchor cancel out: the artwork ends up at imageDirection * 40 with rotation model.
        // Only the small difference is converted to float, not the full positions.
        const Engine::Matrix4x4 node =
            Engine::Matrix4x4::TRS(static_cast<Engine::Vector3>(p.anchor - p.observer),
                                   static_cast<Engine::Quaternion>(p.main), Engine::Vector3(1, 1, 1));
        const Engine::Matrix4x4 local =
            Engine::Matrix4x4::TRS(localPosition, localRotation, Engine::Vector3(scale, scale, scale));
        // The matrices act from right to left: image to node, node to observer, shrink by k, then
        // the sky's projection.
        imageMeshRenderer->sharedMaterial()->SetMatrix(
            "mvp1", Sky::StarsScript::mvp1 * Engine::Matrix4x4::Scale(Engine::Vector3(k, k, k)) * node * local);
    }
}

void ConstellationSceneObject::Update() { Place(); }

void ConstellationSceneObject::UpdateParameters(bool targetVisible, Engine::Color imageColor) {
    if (!constellation_) return;
    // A step of at least 0.05 per call bounds a full fade to about 20 calls; below 20 frames per
    // second the frame time takes over and the fade lasts about a second.
    const float speed = std::max(Engine::Time::deltaTime(), 0.05f);
    // While the mesh is wanted but not yet loaded, alpha_ is held at 0, so the fade-in starts from
    // dark once it arrives.
    if (!targetVisible) MathLib::MathEx::go_to(alpha_, 0.0f, speed);
    else if (IsLodLoaded()) MathLib::MathEx::go_to(alpha_, 1.0f, speed);
    else alpha_ = 0;
    float k = viewer_ ? constellation_->ScaleBrightness(viewer_->UniversalFieldOfView()) : 1.0f;
    const float fade = InfoState ? InfoState->Fade() : 1.0f;
    const bool shown = InfoState && Sky::SkyObject::AreObjectsEqual(InfoState->SkyObject().get(), constellation_.get());
    // As fade falls, the constellation shown in the info state is drawn toward full brightness and
    // the others drop with the fourth power. With k = 0.5 and fade = 0.25 the first gets 0.125 +
    // 0.75 = 0.875, the others about 0.002.
    k = fade < 1.0f && shown ? k * fade + 1.0f - fade : k * fade * fade * fade * fade;
    constellation_->brightness(k * alpha_);
    // Brightness above 0 keeps the mesh until a fade-out has finished. targetVisible is needed as
    // well, because brightness stays 0 until the mesh is loaded and the load would otherwise not
    // begin.
    UpdateImageVisibility(constellation_->brightness() > 0 || targetVisible);
    if (image && image->activeSelf() && imageMeshRenderer && imageMeshRenderer->sharedMaterial())
        imageMeshRenderer->sharedMaterial()->SetColor(
            "_Color",
            Engine::Color(imageColor.r, imageColor.g, imageColor.b, imageColor.a * constellation_->brightness()));
}

void ConstellationSceneObject::UpdateImageVisibility(bool value) {
    // The themed sets have no artwork of their own.
    if (!constellation_ || constellation_->IsOndrik()) return;
    if (!value) {
        // This also clears the loading flag, so an answer still on its way is ignored when it
        // comes.
        ImageLodMesh(nullptr);
        return;
    }
    // Called again and again while the artwork is wanted, so a mesh in hand, a running load or an
    // earlier failure ends it here; a failed load is not repeated each frame.
    if (imageLodMesh_ || imageLodLoading_ || imageLodError_) return;
    // A constellation that names no artwork has nothing to load.
    if (constellation_->model.empty()) {
        imageLodError_ = true;
        return;
    }
    // Flag and ticket are set before the call because the loader may answer at once, and the
    // callback checks both.
    imageLodLoading_ = true;
    const int ticket = ++loadTicket_;
    LoadMesh()("Constellations/" + constellation_->model,
               [self = Engine::Ref<ConstellationSceneObject>(this), ticket](MeshResource resource) {
                   // If the artwork is hidden and wanted again while load 1 is pending, load 2 has
                   // raised the ticket and the answer to load 1 is dropped. self covers a
                   // component that is gone by then.
                   if (!self || self->loadTicket_ != ticket || !self->imageLodLoading_) return;
                   if (resource) self->ImageLodMesh(std::move(resource));
                   else self->imageLodError_ = true, self->imageLodLoading_ = false;
               });
}

void ConstellationSceneObject::ImageLodMesh(MeshResource value) {
    // Setting the same mesh again must not reach the colour reset below, which would blank a
    // visible artwork. A null answer to a null mesh ends here too, with the loading flag cleared.
    if (value == imageLodMesh_) {
        imageLodLoading_ = false;
        return;
    }
    imageLodMesh_ = std::move(value);
    imageLodLoading_ = false;
    // The drawing is placed by its own star-camera matrix, not by this node's
    // transform, so the engine's box test against the node would cull it.
    if (imageLodMesh_ && imageLodMesh_->Asset && imageLodMesh_->Asset->bounds().extents.x < kUnbounded)
        imageLodMesh_->Asset->SetBounds(
            Engine::Bounds(Engine::Vector3(), Engine::Vector3(kUnbounded, kUnbounded, kUnbounded)));
    if (imageMeshFilter) imageMeshFilter->SetSharedMesh(imageLodMesh_ ? imageLodMesh_->Asset : nullptr);
    // The drawing's texture lives as long as a mesh is held, shared with any other holder.
    imageTexture_ = imageLodMesh_ && constellation_ ? ArtworkTexture(constellation_->model) : nullptr;
    if (imageMeshRenderer && imageMeshRenderer->sharedMaterial() && imageTexture_)
        imageMeshRenderer->sharedMaterial()->SetMainTexture(imageTexture_);
    // Fully transparent until the next UpdateParameters writes the real brightness, so a new mesh
    // does not flash in the previous colour.
    if (imageMeshRenderer && imageMeshRenderer->sharedMaterial())
        imageMeshRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(0, 0, 0, 0));
    ActivateImage(imageLodMesh_ != nullptr);
}

void ConstellationSceneObject::SetLodMesh(MeshResource resource, float newAlpha) {
    // Installing a mesh directly clears the loading flag, so the answer to a pending load cannot
    // replace it.
    ImageLodMesh(std::move(resource));
    alpha_ = newAlpha;
}

void ConstellationSceneObject::ActivateImage(bool value) {
    if (image) image->SetActive(value);
}

void ConstellationSceneObject::UpdateBrightness(float value) {
    // Sets the fade and the constellation's brightness directly, without the field-of-view and
    // info-state factors, which apply again at the next UpdateParameters. The image's colour is
    // not touched here.
    alpha_ = value;
    if (constellation_) constellation_->brightness(value);
}

// With alpha_ back at 0 the artwork fades in afresh after the component is enabled again; the mesh
// stays held.
void ConstellationSceneObject::OnDisable() { UpdateBrightness(0); }

} // namespace Morvane::Noctilo
