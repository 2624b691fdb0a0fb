/*
 * Keeps the set of live deep-sky scene objects in step with what the view needs. Update walks
 * Objects each frame, asks IsWanted, and either shows, creates or fades the matching entry of
 * sceneObjects_, which is keyed by object id. Creation goes from ModelKind to TemplateFor to
 * CreateDSOSceneObject. Context must be set before any of this has an effect, because Update
 * returns at once without it.
 */
#include "sky/Objects/DSO/DSOScript.h"

#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/DeepSpaceSceneObject.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"

#include <array>

namespace Morvane::Sky {

namespace {

// The position in this list is the numeric value of the InfoType, so the order must follow that
// enum.
const std::array<std::string, 4>& Templates() {
    static const std::array<std::string, 4> paths = {"Prefabs/DSO/Image", "Prefabs/DSO/Tomography",
                                                     "Prefabs/DSO/Globular", "Prefabs/DSO/Galaxy"};
    return paths;
}

} // namespace

DSOScript::DSOScript() = default;

void DSOScript::RegisterComponentType() { Engine::ComponentRegistry::Register<DSOScript>("Morvane.Sky.DSOScript"); }

// A value outside 0 to 3 falls back to the first entry, so the index stays inside the array.
const std::string& DSOScript::TemplateFor(InfoType kind) {
    const auto i = static_cast<std::int32_t>(kind);
    return Templates()[i >= 0 && i < 4 ? i : 0];
}

InfoType DSOScript::ModelKind(const DeepSpaceObject& dso) {
    const IDSOInfoProvider* provider = Context ? Context->InfoProvider() : nullptr;
    // Without a context, a provider or a record, the result is empty and the object is drawn as a
    // picture.
    const auto info = provider ? provider->TransformInfo(dso.id()) : std::nullopt;
    if (!info) return InfoType::NoModel;
    const auto i = static_cast<std::int32_t>(info->infoType);
    if (i >= 0 && i < 4) return info->infoType;
    // A kind with no template: drawn as a picture, said once.
    if (!reportedBadKind_) {
        reportedBadKind_ = true;
        Engine::Debug::LogError("DSOScript.ModelKind: object " + std::to_string(dso.id()) + " has model kind " +
                                std::to_string(i) + " without a template; drawn as a picture");
    }
    return InfoType::NoModel;
}

// Expects Context to be set; Update has checked it. The busy test comes first so that info mode
// cannot remove a busy object, and the && chain stops at the first failed test, leaving the later
// calls for objects that passed the fast one.
bool DSOScript::IsWanted(DeepSpaceObject& dso) {
    if (Context->IsBusy(dso)) return true;
    const double jdUtc = Context->Jd();
    return !Context->IsInfoMode() && Context->GetFastVisibility(dso, jdUtc) && Context->IsVisible(dso, jdUtc) &&
           Context->PixelSize(dso, jdUtc) > dso.MinVisibleKoef();
}

DeepSpaceSceneObject* DSOScript::SceneObjectOf(std::int32_t id) const {
    auto it = sceneObjects_.find(id);
    return it == sceneObjects_.end() ? nullptr : it->second.get();
}

DeepSpaceSceneObject* DSOScript::CreateDSOSceneObject(const std::shared_ptr<DeepSpaceObject>& dso,
                                                      const std::string& templatePath) {
    auto original = Engine::Template::Load(templatePath);
    if (!original) {
        Engine::Debug::LogError("DSOScript.CreateDSOSceneObject: no template " + templatePath);
        return nullptr;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, transform());
    auto* scene = node ? node->GetComponent<DeepSpaceSceneObject>() : nullptr;
    if (!scene) {
        Engine::Debug::LogError("DSOScript.CreateDSOSceneObject: " + templatePath + " holds no deep-sky object");
        // The node is already in the scene under this transform, so it is destroyed before
        // returning null; otherwise it would remain with nothing tracking it.
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    // Tag and context go in before the object, since resource loading reads both of them.
    scene->MainTag = Context->MainTag(*dso);
    scene->Context = Context;
    scene->SetSkyObject(dso);
    node->SetName(scene->MainTag);
    return scene;
}

void DSOScript::Update() {
    if (!Context) return;
    for (const auto& dso : Objects) {
        if (!dso) continue;
        const bool wanted = IsWanted(*dso);
        auto it = sceneObjects_.find(dso->id());
        if (it != sceneObjects_.end() && !it->second) { // destroyed by someone else
            // The stale entry is dropped first, so an object that is still wanted is built again
            // in this same pass.
            sceneObjects_.erase(it);
            it = sceneObjects_.end();
        }
        if (wanted) {
            if (it != sceneObjects_.end()) {
                it->second->ShowVisible(true);
            } else if (auto* created = CreateDSOSceneObject(dso, TemplateFor(ModelKind(*dso)))) {
                sceneObjects_[dso->id()] = Engine::Ref<DeepSpaceSceneObject>(created);
            }
        } else if (it != sceneObjects_.end() && it->second->ShowVisible(false)) {
            // ShowVisible(false) is repeated each frame while the object is unwanted, and the node
            // goes only once it returns true. If the object is wanted again before that, the same
            // node is shown instead of a new one. Destroy comes before erase because it still
            // needs the entry.
            Engine::Object::Destroy(it->second->sceneObject());
            sceneObjects_.erase(it);
        }
    }
}

} // namespace Morvane::Sky
