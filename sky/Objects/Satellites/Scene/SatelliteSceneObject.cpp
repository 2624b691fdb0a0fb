/*
 * Shows one satellite as a point, a 3D model and a fading tail. After Create has bound the
 * satellite, time source and navigator, UpdateVisibility drives a frame: it fades, switches the
 * node, takes the new position, chooses between point and model, records the tail and draws. The
 * model surface keeps its own loading state, which the loader's callbacks complete on a later or
 * the same call. Positions stay in doubles, and the drawing steps pass each material a matrix
 * worked out relative to the satellite.
 */
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Lines/OrbitTrajectoryObject.h"
#include "sky/Objects/Lines/PlainLineMesh.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Objects/Solar/Surface/SpriteSurface.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

namespace {

// As std::filesystem joins paths, a part that is itself absolute replaces what stands before it.
std::string Join(const std::string& a, const std::string& b, const std::string& c) {
    return (std::filesystem::path(a) / b / c).string();
}

// The step is clamped at the target, so a long frame cannot overshoot the end of a fade.
float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

float SquaredDistance(const Engine::Color& a, const Engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// Far beyond anything the engine's own camera test could keep: the satellite's
// matrices are built in doubles, so the engine must not cull its meshes.
constexpr float kUnbounded = 1e30f;

void KeepUnculled(Engine::MeshFilter* filter) {
    if (!filter) return;
    // The extents test makes repeated calls cheap, which matters because the drawing steps call
    // this each time. The bounds are set on the shared mesh, so they hold for its other users too.
    if (auto mesh = filter->sharedMesh(); mesh && mesh->bounds().extents.x < kUnbounded)
        mesh->SetBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(kUnbounded, kUnbounded, kUnbounded)));
}

// The node is touched only when its state differs, so calling this each frame does not switch it
// again.
void SetActive(Engine::SceneObject* node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}

template <class F>
void ForEachMaterial(Engine::SceneObject* root, F&& f) {
    if (!root) return;
    for (auto* renderer : root->GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (auto material = renderer->material()) f(*renderer, *material);
}

} // namespace

// --- the model surface

SatelliteModelSurface::SatelliteModelSurface(std::string prefix, std::string original, std::string modelId)
    : prefix_(std::move(prefix)), original_(std::move(original)), modelId_(std::move(modelId)) {
    sourcePath_ = Join(prefix_, original_, ModelTag());
}

// The callbacks capture this surface, so it must stay alive for as long as the loader may call
// them. Without a loader Load starts nothing.
void SatelliteModelSurface::UseLoader(TemplateResourceLoaderObject* loader, bool streamingAssets) {
    loader_ = loader;
    if (!loader) return;
    loader->sourceType =
        streamingAssets ? ResourceSourceType::StreamingAssetsAssetBundle : ResourceSourceType::LocalAssetBundle;
    loader->LoadingComplete = [this](std::int32_t) { LoadingComplete(); };
    loader->LoadingFailed = [this](std::int32_t) { LoadingFailed(); };
}

void SatelliteModelSurface::Load() {
    if (loaded_ || loading_) return;
    // Set before LoadResources, since an answer arriving during that call clears the flag and must
    // not be overwritten. Without a loader the surface stays marked as loading until a completion,
    // a failure or Unload.
    loading_ = true;
    if (!loader_) return;
    loader_->sourcePath = sourcePath_;
    loader_->LoadResources();
}

void SatelliteModelSurface::Unload() {
    loading_ = false;
    loaded_ = false;
    // The next load may bring new materials, whose own colours have to be read afresh. The source
    // path is kept, so a fallback to the default model survives unloading.
    originalColors_.clear();
    if (loader_) loader_->UnloadResources();
}

void SatelliteModelSurface::LoadingComplete() {
    loading_ = false;
    // Must be set before LoadedModel is asked, which gives null until then. The tint requested
    // while loading is applied here.
    loaded_ = true;
    if (Engine::SceneObject* model = LoadedModel()) {
        if (loader_) model->SetLayerRecursively(loader_->sceneObject()->layer());
        UpdateColor(color_);
    }
}

void SatelliteModelSurface::LoadingFailed() {
    loading_ = false;
    loaded_ = false;
    // Only the path changes here. The next UpdateSurface that wants the model finds it neither
    // ready nor loading and calls Load again, now for the default one.
    sourcePath_ = Join(prefix_, original_, kDefaultModel);
}

Engine::SceneObject* SatelliteModelSurface::LoadedModel() const {
    return loaded_ && loader_ ? loader_->lodSceneObject.get() : nullptr;
}

// The tint multiplies the colour each material had when first met, not its present one, so
// repeated calls do not add up: 0.8 tinted by 0.5 stays 0.4, where a second pass over the result
// would give 0.2. The colour is kept even without a loaded model, for LoadingComplete to apply.
void SatelliteModelSurface::UpdateColor(const Engine::Color& color) {
    color_ = color;
    ForEachMaterial(LoadedModel(), [this](Engine::MeshRenderer& renderer, Engine::Material& material) {
        // Renderers whose object and material names both match share one stored colour.
        const std::string key = renderer.sceneObject()->name() + "/" + material.name;
        auto it = originalColors_.find(key);
        if (it == originalColors_.end()) it = originalColors_.emplace(key, material.GetColor("_Color")).first;
        const Engine::Color& c = it->second;
        material.SetColor("_Color", Engine::Color(c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a));
    });
}

void SatelliteModelSurface::UpdateMaterial(const Engine::Vector3& lightDirLocal, const Engine::Matrix4x4& mvp1) {
    ForEachMaterial(LoadedModel(), [&](Engine::MeshRenderer&, Engine::Material& material) {
        material.SetVector("_LightDir", Engine::Vector4(lightDirLocal.x, lightDirLocal.y, lightDirLocal.z, 0));
        material.SetMatrix("mvp1", mvp1);
        material.SetFloat("_ProjectionQuality", 1.0f);
    });
}

MathLib::QuaternionD SatelliteModelSurface::BaseRotation() {
    // 90 radians, not degrees: the turn the models were authored against.
    return MathLib::QuaternionD::AngleAxis(90.0, MathLib::Vector3D::up());
}

// --- the scene object

void SatelliteSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SatelliteSceneObject>("Morvane.Sky.SatelliteSceneObject")
        .Field("pointRenderer", &SatelliteSceneObject::pointRenderer)
        .Field("tailLine", &SatelliteSceneObject::tailLine)
        .Field("modelLoader", &SatelliteSceneObject::modelLoader)
        .Field("tailLength", &SatelliteSceneObject::tailLength);
}

std::shared_ptr<SkyObject> SatelliteSceneObject::SkyObject() const { return satellite_; }

// Only parts still unset are looked up by child name, so those assigned beforehand win. A missing
// child leaves its part null, and the drawing steps skip it.
void SatelliteSceneObject::FindParts() {
    Engine::SceneObject* node = sceneObject();
    if (!node) return;
    auto child = [node](const char* name) { return node->Find(name); };
    if (!pointRenderer)
        if (auto* p = child("Point")) pointRenderer = p->GetComponent<Engine::MeshRenderer>();
    if (!tailLine)
        if (auto* t = child("Tail")) tailLine = t->GetComponent<PlainLineMesh>();
    if (!modelLoader)
        if (auto* m = child("Model")) modelLoader = m->GetComponent<TemplateResourceLoaderObject>();
}

void SatelliteSceneObject::Create(std::shared_ptr<Satellite> satellite, const ITimeData* timeData,
                                  INavigator* navigator, std::unique_ptr<SatelliteModelSurface> modelSurface,
                                  const IViewer* viewer) {
    satellite_ = std::move(satellite);
    timeData_ = timeData;
    navigator_ = navigator;
    viewer_ = viewer;
    point.active = true;
    model = std::move(modelSurface);
    if (model) model->active = false;
    // The position must be known before FillTail, which copies it into each tail slot.
    if (satellite_ && timeData_ && navigator_) position = satellite_->GetPosition(timeData_->Jd(), *navigator_);
    FillTail();
    tail.lineWidth = point.PixelSize() / 2;
    // Without a node only the state above is set up; the rest concerns the scene.
    if (!sceneObject()) return;
    if (satellite_) sceneObject()->SetName(std::to_string(satellite_->id()));
    FindParts();
    // The template's loader names the models' folder under the satellite model path.
    if (!model && modelLoader && satellite_)
        model = std::make_unique<SatelliteModelSurface>(
            PathManager::SatelliteModelPathPrefix ? PathManager::SatelliteModelPathPrefix() : "",
            modelLoader->sourcePath, satellite_->ModelId);
    if (model) model->active = false;
    // A surface handed in by the caller is wired to the template's loader just like one made here.
    // An unset UseStreamingAssets counts as false.
    if (model && modelLoader) {
        const bool streaming = PathManager::UseStreamingAssets && PathManager::UseStreamingAssets();
        model->UseLoader(modelLoader.get(), streaming);
    }
    if (pointRenderer) {
        SetActive(pointRenderer->sceneObject(), true);
        auto* filter = pointRenderer->GetComponent<Engine::MeshFilter>();
        if (filter && !filter->sharedMesh()) filter->SetSharedMesh(SpriteSurface::Quad());
        KeepUnculled(filter);
    }
    // Model and tail nodes start switched off; DrawModel and DrawTail switch them on when needed.
    if (modelLoader) SetActive(modelLoader->sceneObject(), false);
    if (tailLine) {
        tailLine->viewer = viewer_;
        tailLine->lineWidth = tail.lineWidth;
        SetActive(tailLine->sceneObject(), false);
    }
}

void SatelliteSceneObject::UpdateColors(const Engine::Color& pointColor, const Engine::Color& tailColor,
                                        const Engine::Color& modelColor) {
    // The model takes its tint at once; the point and tail colours wait for the next UpdateAlpha.
    pointColor_ = pointColor;
    tailColor_ = tailColor;
    modelColor_ = modelColor;
    if (model) model->UpdateColor(modelColor);
}

void SatelliteSceneObject::OnEnable(bool fromBackground) {
    // A negative alpha tells UpdateAlpha to jump to the final value instead of fading in.
    alpha = fromBackground ? -1 : 0;
    FillTail();
}

void SatelliteSceneObject::FillTail() {
    for (int i = 0; i < tailLength; ++i) tailPath_[i] = position;
}

// A satellite that has left view stays active while its tail countdown runs. An unset IsVisible
// callback counts as not seen.
bool SatelliteSceneObject::IsActive(bool isValidTime) {
    if (!satellite_ || !timeData_) return false;
    const bool seen = IsVisible && IsVisible(*satellite_, timeData_->Jd());
    return (seen || tailWasVisible_ > 0) && isValidTime;
}

void SatelliteSceneObject::UpdateVisibility(bool selected, float dt, bool isValidTime) {
    if (!satellite_ || !timeData_ || !navigator_) return;
    lastValidTime_ = isValidTime;
    // The fade comes first, because its alpha decides whether the node is on at all; a hidden
    // satellite stops below before any position is computed.
    const bool active = IsActive(isValidTime);
    UpdateAlpha(selected, active, dt);
    nodeActive = alpha > 0 || selected;
    // A hidden satellite's node is off, so it costs no draw; coming back on restarts its fade.
    if (sceneObject()) SetActive(sceneObject(), nodeActive);
    if (!nodeActive) return;
    const double jdUtc = timeData_->Jd();
    position = satellite_->GetPosition(jdUtc, *navigator_);
    const bool isVisible = IsVisible && IsVisible(*satellite_, jdUtc);
    ReportDrift(isVisible);
    if (model && viewer_) {
        // A body of the satellite's surface radius at its distance, in pixels across.
        const double d = (position - viewer_->Position()).magnitude();
        // The viewer's height covers 2 * d * Tan at distance d and the body is two radii across,
        // so the twos cancel. A radius of 0.001 * d * Tan on 1000 pixels of height gives 1 pixel.
        // UpdateSurface reads this size, so it has to be set before.
        model->pixelSize =
            d > 0 ? static_cast<float>(Satellite::kSurfaceRadius / (d * viewer_->Tan()) * viewer_->Height()) : 0.0f;
    }
    UpdateSurface(isVisible);
    UpdateTail(selected, isVisible);
    Draw(jdUtc);
    // Written last, because UpdateTail compares it with the current date to tell whether time has
    // moved. Redraw uses it as its date.
    lastJD = jdUtc;
}

// A satellite in view crosses the screen: a resting window keeps up with it.
void SatelliteSceneObject::ReportDrift(bool isVisible) {
    // Forgetting the last direction keeps a satellite that comes back into view from reporting its
    // jump as drift. The negated test also catches a NaN Tan.
    if (!isVisible || !viewer_ || !(viewer_->Tan() > 0)) {
        seenBefore_ = false;
        return;
    }
    const MathLib::Vector3D seen = (position - viewer_->Position()).normalized();
    const double dt = Engine::Time::unscaledDeltaTime();
    if (seenBefore_ && dt > 0) {
        // atan2 of cross and dot stays accurate at the tiny angles between two frames, where an
        // arc cosine would lose its digits.
        const double angle =
            std::atan2(MathLib::Vector3D::Cross(lastSeen_, seen).magnitude(), MathLib::Vector3D::Dot(lastSeen_, seen));
        // Converts the angle to pixels per second: 0.001 rad in 0.02 s, with Height 1000 and Tan
        // 0.5, is 1 pixel per frame, or 50 per second.
        Engine::FrameDemand::Drift(angle * viewer_->Height() / (2.0 * viewer_->Tan()) / dt);
    }
    lastSeen_ = seen;
    seenBefore_ = true;
}

// Draws again from the stored position and date without advancing the fade or the tail.
void SatelliteSceneObject::Redraw() {
    if (nodeActive && satellite_ && timeData_ && navigator_) Draw(lastJD);
}

// --- drawing

Engine::Matrix4x4 SatelliteSceneObject::NodeMatrix(Engine::SceneObject& node) const {
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    double nearPlane = 0, farMNear = 0;
    OrbitTrajectoryObject::GetLocalNearFar(position, *viewer_, 5 * Satellite::kSurfaceRadius, nearPlane, farMNear);
    const Engine::Vector3 w = node.transform()->position();
    // The camera is moved by the offset between the satellite's true position and the node's place
    // in the scene. The node's translation then cancels out in doubles, leaving the small
    // camera-to-satellite difference intact. It needs viewer_, which Draw checks, and the node's
    // final rotation and scale.
    const MathLib::Vector3D camera = viewer_->Position() - (position - MathLib::Vector3D(w.x, w.y, w.z));
    DezOdirBase::UpdateMatrix(mvp1, camera, node.transform()->localToWorldMatrix(), nearPlane, farMNear);
    return mvp1;
}

void SatelliteSceneObject::Draw(double jdUtc) {
    Engine::SceneObject* node = sceneObject();
    if (!node || !viewer_) return;
    // Comes before the parts are drawn, since their matrices include this node's place.
    transform()->SetLocalPosition(viewer_->AstroToScene(position, false, false));
    DrawPoint(jdUtc);
    DrawModel(jdUtc);
    DrawTail();
}

void SatelliteSceneObject::DrawPoint(double jdUtc) {
    if (!pointRenderer) return;
    Engine::SceneObject* node = pointRenderer->sceneObject();
    SetActive(node, point.active);
    if (!point.active) return;
    const MathLib::Vector3D toSatellite = position - viewer_->Position();
    const double distance = toSatellite.magnitude();
    // With the camera exactly on the satellite there is no direction to face.
    if (distance <= 0) return;
    const MathLib::Vector3D up = navigator_ ? navigator_->Up(jdUtc) : MathLib::Vector3D::up();
    node->transform()->SetRotation(
        viewer_->AstroToScene(MathLib::QuaternionD::LookRotation(toSatellite / distance, up), false));
    // A radius spanning four times the point's pixels at its distance: what picking and bounds read.
    const double height = std::max(1.0, viewer_->Height());
    // With distance 1000, Tan 0.5 and height 1000 a pixel spans one unit, so a 2-pixel point gets
    // radius 4: 8 units across, four times its size.
    const auto radius = static_cast<float>(distance * viewer_->Tan() * 4 * point.PixelSize() / height);
    node->transform()->SetLocalScale(Engine::Vector3(radius, radius, radius));
    auto material = pointRenderer->material();
    if (!material) return;
    material->SetFloat("_Scale", static_cast<float>(point.PixelSize() * Utils::PixelScale(1) / height));
    material->SetColor("_Color", point.CurrentColor());
    // Comes after the rotation and scale above, which the matrix reads from the node.
    material->SetMatrix("mvp1", NodeMatrix(*node));
    material->SetFloat("_ProjectionQuality", 1.0f);
}

void SatelliteSceneObject::DrawModel(double jdUtc) {
    if (!modelLoader || !model) return;
    Engine::SceneObject* node = modelLoader->sceneObject();
    SetActive(node, model->active);
    if (!model->active) return;
    // Flying forwards with its belly to the Earth, then the models' own base turn.
    const MathLib::Vector3D ahead = satellite_->GetPosition(jdUtc + 1.0 / 86400, *navigator_) - position;
    // The direction of flight is the step to the position one second later; a zero step falls back
    // to a fixed forward axis.
    const MathLib::Vector3D forward = ahead.magnitude() > 0 ? ahead.normalized() : MathLib::Vector3D::forward();
    const MathLib::QuaternionD local =
        MathLib::QuaternionD::LookRotation(forward, position.normalized()) * SatelliteModelSurface::BaseRotation();
    node->transform()->SetRotation(viewer_->AstroToScene(local, false));
    const auto scale = static_cast<float>(Satellite::kSurfaceRadius);
    node->transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
    Engine::SceneObject* loaded = model->LoadedModel();
    if (!loaded) return;
    // Towards the Sun: opposite to the satellite's heliocentric position.
    const MathLib::Vector3D sun = -satellite_->GetPosition(jdUtc, MathLib::Vector3D::zero()).normalized();
    // The light is expressed in the node's own frame, so the node's rotation must be set first.
    const Engine::Vector3 light =
        node->transform()->InverseTransformDirection(viewer_->AstroToScene(sun, false, true)).normalized();
    model->UpdateMaterial(light, NodeMatrix(*loaded));
    model->UpdateColor(model->CurrentColor());
    // Repeated on each draw, so meshes that appear with a newly loaded model are covered as well.
    for (auto* filter : loaded->GetComponentsInChildren<Engine::MeshFilter>(true)) KeepUnculled(filter);
}

void SatelliteSceneObject::DrawTail() {
    if (!tailLine) return;
    SetActive(tailLine->sceneObject(), tail.shown);
    if (!tail.shown) return;
    // UpdateTail has already moved tailStart_ on when this runs, so it must come before Draw in a
    // frame.
    tailLine->lineColor = tail.lineColor;
    tailLine->lineWidth = tail.lineWidth;
    // The ring's oldest slot is the next one to be written.
    tailLine->GenerateMesh(tailPath_, tailStart_, tailLength, position);
    tailLine->UpdateTransformation();
    KeepUnculled(tailLine->meshFilter);
}

void SatelliteSceneObject::UpdateAlpha(bool selected, bool active, float dt) {
    // Consumes the marker set by OnEnable.
    if (alpha < 0) alpha = active ? fade : 0;
    float target = fade;
    if (!active) {
        alpha = MoveTowards(alpha, 0, dt / kFadeOutSeconds);
        // Alpha moves evenly while the shown opacity follows its cube: with fade 1, alpha 0.5
        // shows as 0.125.
        target = fade * alpha * alpha * alpha;
    } else if (selected) {
        alpha = fade;
    } else {
        alpha = MoveTowards(alpha, fade, kFadeInRate * dt);
        target = fade * alpha * alpha * alpha;
    }
    const Engine::Color wanted{pointColor_.r, pointColor_.g, pointColor_.b, target};
    // Returns when the colour is practically unchanged, so no full frame rate is requested for it.
    if (SquaredDistance(wanted, SpriteColor) < 9.9999994e-11f) return;
    // A fade step.
    Engine::FrameDemand::KeepFullRate();
    SpriteColor = wanted;
    tail.lineColor = {tailColor_.r, tailColor_.g, tailColor_.b, target};
    // Only the point becomes opaque on selection; the tail has already taken the faded value.
    if (selected) SpriteColor.a = 1;
    point.UpdateColor(SpriteColor);
}

void SatelliteSceneObject::UpdateSurface(bool isVisible) {
    const float p = point.PixelSize();
    const float m = model ? model->PixelSize() : 0;
    point.isVisible = isVisible;
    if (model) model->isVisible = isVisible;
    // The model takes over once it spans at least twice the point's pixels: a 3-pixel point gives
    // way at 6. With preloading on, Busy() brings the load forward while the point is still shown
    // and unloads the model once it no longer holds.
    if (!model || m < 2 * p) {
        ChangeSurfaceState(SurfaceState::Point);
        if (supportPreloadSelectedObject && model) {
            const bool busy = Busy();
            if (busy && !model->IsReady() && !model->IsLoading()) model->Load();
            else if (!busy && model->IsReady()) model->Unload();
        }
    } else if (isVisible) {
        // Until the model is ready the present surface stays and the satellite keeps the point's
        // size. A model that is large enough but not visible leaves the surface as it was.
        if (model->IsReady()) {
            ChangeSurfaceState(SurfaceState::Model);
        } else {
            if (!model->IsLoading()) model->Load();
            satellite_->pixelSize = p;
            return;
        }
    }
    satellite_->pixelSize = model && model->active ? m : p;
}

// Point and model swap their active flags together. UpdateSurface calls this each frame, so a
// state already reached changes nothing.
void SatelliteSceneObject::ChangeSurfaceState(SurfaceState state) {
    if (state == SurfaceState::Model) {
        if (!model || model->active) return;
        point.active = false;
        // The tint is applied before the model is shown.
        model->UpdateColor(modelColor_);
        model->active = true;
        return;
    }
    if (model && model->active) {
        point.active = true;
        model->active = false;
        // Dropping back to the point frees the model's resources unless Busy() holds.
        if (!Busy()) model->Unload();
    } else if (!point.active) {
        point.active = true;
    }
}

void SatelliteSceneObject::UpdateTail(bool selected, bool isVisible) {
    // The countdown restarts on each visible frame and is lowered below in the same call, so with
    // tailLength 10 it lasts 9 frames after the last sighting.
    if (isVisible) tailWasVisible_ = tailLength;
    tailPath_[tailStart_] = position;
    // The tail shows only while a chosen time is running: following the present or standing still
    // hides it.
    const bool moving = timeData_ && !timeData_->NowMode() && timeData_->Jd() != lastJD;
    if (IsActive(lastValidTime_) && !selected && moving) {
        if (!tail.shown) {
            tail.shown = true;
            // Filling the slots with the present position lets the tail grow out of the satellite
            // instead of starting with old places.
            FillTail();
        }
        // With tailLength 4 and tailStart_ 2 the slots are read as 3, 0, 1, 2, ending at the
        // position just written.
        tail.points.clear();
        // From the oldest, just after this frame's slot, to the present.
        for (int i = 1; i <= tailLength; ++i) tail.points.push_back(tailPath_[(tailStart_ + i) % tailLength]);
    } else if (tail.shown) {
        tail.shown = false;
    }
    // Advanced only after the slot is written and read, which leaves tailStart_ on the oldest
    // entry for DrawTail. The ring is fed even while the tail is hidden.
    tailStart_ = (tailStart_ + 1) % tailLength;
    tailWasVisible_ = std::max(0, tailWasVisible_ - 1);
}

} // namespace Morvane::Sky
