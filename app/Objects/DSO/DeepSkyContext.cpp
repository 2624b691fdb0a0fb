/*
 * Supplies the deep-sky layer with time, view, info state, styling and asset loads, with a plain
 * fallback where the clock, viewer, navigator or info state is absent. Visibility builds on
 * Position, which needs the navigator, and on PixelSize, which needs the viewer. The loads have a
 * common pattern: a shared flag lets either the loader's callback or the check after queueing
 * deliver the result, and a handle is returned only while the work is still pending.
 */
#include "app/Objects/DSO/DeepSkyContext.h"

#include "app/Objects/Meteors/SkyLayerSupport.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/PathManagerTune.h"
#include "app/Objects/Sky/PictureMemory.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/LOD/LodResourceLoaderExtensions.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Texture.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Utils/SkyUtils.h"

#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

// In degrees; an object of another kind has no extent and counts as a point.
double AngularDiameter(const Sky::SkyObject& object) {
    if (auto* dso = dynamic_cast<const Sky::DeepSpaceObject*>(&object)) return dso->AngularDiameter();
    return 0.0;
}

// Answers at once when the load was already complete on return, as the loader may not call back then.
template <class T, class Work>
void AnswerIfDone(const Work& work, const std::shared_ptr<bool>& answered,
                  const Sky::IDeepSkyContext::Loaded<T>& done) {
    // The flag is shared with the loader's callback, so whichever comes first answers and the
    // other does nothing. It is set before the call, which keeps a callback arriving during it
    // from answering again. Work that completed without a resource answers with null.
    if (work && work->IsCompleted() && !*answered) {
        *answered = true;
        done(work->LoadedResource ? work->LoadedResource->Asset : nullptr);
    }
}

// The work while it may still answer; none once it has.
template <class Work>
std::shared_ptr<ICancelable> Pending(const std::shared_ptr<Work>& work) {
    // Callers must accept null here: it means there is nothing left to cancel.
    if (!work || work->IsCompleted()) return nullptr;
    return work;
}

} // namespace

double DeepSkyContext::Jd() const { return time ? time->Jd() : 0.0; }
// A state set on this context takes precedence over the shared one. The shared one is looked up on
// each call, so one registered later is still found.
const InfoState* DeepSkyContext::State() const {
    return infoState ? infoState : ServiceInitializer::Instance<InfoState>();
}

bool DeepSkyContext::IsInfoMode() const {
    const InfoState* state = State();
    return state && state->IsInfoMode;
}

float DeepSkyContext::InfoFade() const {
    const InfoState* state = State();
    // Without an info state the fade is 1, the full sky view.
    return state ? state->Fade : 1.0f;
}

bool DeepSkyContext::IsBusy(const Sky::SkyObject& object) const {
    // The layer keeps its own copies of the catalogue's objects, so the selected and the shown
    // object are told by kind and id.
    auto same = [&object](const Sky::SkyObject* o) {
        // The id alone would not do, since it could match an object of another kind.
        return o && o->type() == object.type() && o->id() == object.id();
    };
    if (same(Sky::DezOdirBase::SelectedObject().get())) return true;
    const InfoState* state = State();
    // The previous info object counts as well, so an object being left stays busy while the state
    // still names it.
    return state && (same(state->InfoObject.get()) || same(state->PrevInfoObject.get()));
}

std::string DeepSkyContext::MainTag(const Sky::SkyObject& object) const {
    auto it = mainTags.find(object.id());
    // An empty tag is treated like a missing one: id 31 then gives "dso31".
    return it != mainTags.end() && !it->second.empty() ? it->second : "dso" + std::to_string(object.id());
}

MathLib::Vector3D DeepSkyContext::Position(Sky::SkyObject& object, double jdUtc) {
    // Without a navigator the result is the zero vector, which has no direction.
    return navigator ? object.GetPosition(jdUtc, *navigator) : MathLib::Vector3D();
}

bool DeepSkyContext::GetFastVisibility(Sky::SkyObject& object, double jdUtc) {
    // The viewer is tested first, so no position is computed without one.
    return viewer && viewer->GetFastVisibility(Position(object, jdUtc));
}

bool DeepSkyContext::IsVisible(Sky::SkyObject& object, double jdUtc) {
    // Unlike the fast test this takes a unit direction and the object's size in pixels.
    return viewer && viewer->GetVisibility(Position(object, jdUtc).normalized(), PixelSize(object, jdUtc));
}

double DeepSkyContext::PixelSize(Sky::SkyObject& object, double jdUtc) {
    (void)jdUtc;
    if (!viewer) return 0.0;
    // Half the angular diameter becomes a radius at distance 1: a diameter of 2 degrees gives tan
    // 1° = 0.0175. The distance passed below is therefore 1.
    const double radius = std::tan(AngularDiameter(object) / 2.0 * std::numbers::pi / 180.0);
    return Sky::SkyUtils::PixelSizeByRadius(viewer->Height(), viewer->Tan(), radius, 1.0);
}

Engine::Vector3 DeepSkyContext::AstroToScene(const MathLib::Vector3D& d, bool fixedCamera) const {
    // Without a viewer the vector is only converted, and rotations become the identity.
    return viewer ? viewer->AstroToScene(d, fixedCamera, true) : Engine::Vector3(d);
}

Engine::Quaternion DeepSkyContext::AstroToScene(const MathLib::QuaternionD& q, bool fixedCamera) const {
    return viewer ? viewer->AstroToScene(q, fixedCamera) : Engine::Quaternion::identity();
}

MathLib::QuaternionD DeepSkyContext::ViewerRotation() const {
    return viewer ? viewer->Rotation() : MathLib::QuaternionD::identity();
}

double DeepSkyContext::ViewerHeight() const { return viewer ? viewer->Height() : Engine::Screen::height(); }
// The fallbacks here belong together: a tangent of 1 is that of 45 degrees, half the 90-degree
// field given below.
double DeepSkyContext::ViewerTan() const { return viewer ? viewer->Tan() : 1.0; }
double DeepSkyContext::UniversalFieldOfView() const { return viewer ? viewer->UniversalFieldOfView() : 90.0; }
float DeepSkyContext::PixelScale() const { return Utils::PixelScale(1); }

// The product applies from right to left: object to world, world to star camera, then projection.
// Without a viewer the output stops at world space.
void DeepSkyContext::UpdateMatrix(Engine::Matrix4x4& output, const Engine::Matrix4x4& objectToWorld, double,
                                  double) const {
    // The star camera's matrices turn round the camera only, so the unit-sphere nodes keep every digit.
    output = viewer ? viewer->StarProjection() * viewer->StarWorldToCamera() * objectToWorld : objectToWorld;
}

Engine::Color DeepSkyContext::ObjectColor() const {
    return SkyStyleColor("object", Engine::Color(0.75f, 0.85f, 1.0f, 1.0f));
}
float DeepSkyContext::MinStarRadius() const { return Sky::StarsScript::MinRadius(); }
int DeepSkyContext::Quality() const { return Device::Quality(); }

std::string DeepSkyContext::AssetPath(const std::string& asset) const {
    // An empty pathPrefix selects the default deep-sky folder.
    return LodResourceLoaderHelper::Combine(pathPrefix.empty() ? PathManagerTune::DSOPathPrefix() : pathPrefix, asset);
}

std::shared_ptr<ICancelable> DeepSkyContext::LoadTexture(const std::string& asset, Loaded<Engine::Texture> done) {
    auto params = std::make_shared<LodTextureLoadParams>();
    params->Name = AssetPath(asset);
    auto answered = std::make_shared<bool>(false);
    // Every picture that arrives counts towards the memory the view holds.
    Loaded<Engine::Texture> counted = [done](std::shared_ptr<Engine::Texture> texture) {
        // A failed load adds nothing to the count. A picture is counted before it is handed over,
        // so the total already includes it when the caller runs.
        if (texture) PictureMemory::Shared().Add(texture, PictureMemory::Kind::DeepSky);
        done(std::move(texture));
    };
    // Both the callback and the check after queueing go through the counting wrapper, so a picture
    // is counted on either path, and the flag keeps it to once.
    auto work = LodResourceLoaderExtensions::EnqueueLoadTextureAsyncWithParams(
        LodResourceLoader::MainLoader(), ResourceSourceType::LocalAssetBundle, params,
        [counted, answered](std::shared_ptr<LodResource<Engine::Texture>> r) {
            // Drops a callback that comes after the immediate answer.
            if (*answered) return;
            *answered = true;
            counted(r ? r->Asset : nullptr);
        });
    AnswerIfDone<Engine::Texture>(work, answered, counted);
    // Comes after the check for finished work, so a caller given no handle for completed work has
    // already had its answer.
    return Pending(work);
}

// Works as LoadTexture does, but meshes are not entered in PictureMemory.
std::shared_ptr<ICancelable> DeepSkyContext::LoadMesh(const std::string& asset, Loaded<Engine::Mesh> done) {
    auto params = std::make_shared<LodMeshLoadParams>();
    params->Name = AssetPath(asset);
    auto answered = std::make_shared<bool>(false);
    auto work = LodResourceLoaderExtensions::EnqueueLoadMeshAsyncWithParams(
        LodResourceLoader::MainLoader(), ResourceSourceType::LocalAssetBundle, params,
        [done, answered](std::shared_ptr<LodResource<Engine::Mesh>> r) {
            if (*answered) return;
            *answered = true;
            done(r ? r->Asset : nullptr);
        });
    AnswerIfDone<Engine::Mesh>(work, answered, done);
    return Pending(work);
}

std::shared_ptr<ICancelable> DeepSkyContext::LoadMeshAndMaterial(
    const std::string& meshAsset, const std::string& shader, const std::string& materialName,
    const std::string& textureAsset,
    std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)> done) {
    auto meshParams = std::make_shared<LodMeshLoadParams>();
    meshParams->Name = AssetPath(meshAsset);
    auto materialParams = std::make_shared<LodMaterialLoadParams>();
    // The material's name is used as given, while the mesh and texture names get the path prefix.
    materialParams->Name = materialName;
    materialParams->ShaderName = shader;
    auto texture = std::make_shared<LodMaterialTextureLoadParams>();
    texture->Name = AssetPath(textureAsset);
    texture->SourceType = ResourceSourceType::LocalAssetBundle;
    materialParams->MaterialTextureNameToParams =
        std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>{{"Main", texture}};
    // This list and the map above must use the same key, as the texture's parameters are found by
    // it.
    materialParams->MaterialTextureNames = std::vector<std::string>{"Main"};
    auto answered = std::make_shared<bool>(false);
    // The callback and flag are captured by value, so the answer can outlive this call.
    auto answer = [done, answered](const LodMeshAndMaterial& pair) {
        if (*answered) return;
        *answered = true;
        // Mesh and material arrive in one call, but either can be null on its own, so the receiver
        // must check both.
        done(pair.LodMesh ? pair.LodMesh->Asset : nullptr, pair.LodMaterial ? pair.LodMaterial->Asset : nullptr);
    };
    // A missing pair is replaced by an empty one, so a failed load still answers, with two nulls.
    auto work = LodResourceLoaderExtensions::EnqueueLoadMeshAndMaterialAsyncWithParams(
        LodResourceLoader::MainLoader(), shader, ResourceSourceType::LocalAssetBundle, meshParams, materialParams,
        [answer](std::shared_ptr<LodMeshAndMaterial> pair) { answer(pair ? *pair : LodMeshAndMaterial{}); });
    // The result is a pair rather than a single asset, so the check for finished work is made here
    // instead of by AnswerIfDone. It must come before Pending, which returns no handle for
    // completed work.
    if (work && work->IsCompleted()) answer(work->LoadedResource ? *work->LoadedResource : LodMeshAndMaterial{});
    return Pending(work);
}

} // namespace Morvane::Noctilo
