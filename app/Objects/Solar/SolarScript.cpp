#include "app/Objects/Solar/SolarScript.h"

#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Solar/SolarPointObject.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Morvane::Noctilo {

namespace {

bool IsSmallBodyKind(Sky::SkyObjectType kind) {
    return kind == Sky::SkyObjectType::Asteroid || kind == Sky::SkyObjectType::Dwarf ||
           kind == Sky::SkyObjectType::Comet;
}

} // namespace

SolarScript::~SolarScript() = default;

void SolarScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarScript>("Morvane.Noctilo.SolarScript")
        .Field("bodyTemplate", &SolarScript::bodyTemplate)
        .Field("spriteTemplate", &SolarScript::spriteTemplate)
        .Field("mainCamera", &SolarScript::mainCamera)
        .Field("hudCamera", &SolarScript::hudCamera)
        .Field("skyViewer", &SolarScript::skyViewer);
}

double SolarScript::Now() const { return skyViewer && skyViewer->NowJd ? skyViewer->NowJd() : 0.0; }

void SolarScript::Start() {
    if (!objects) objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    sceneObjects.clear();
    if (!objects) {
        Engine::Debug::LogError("SolarScript.Start: no object set; the solar layer stays empty");
        return;
    }
    for (const auto& body : objects->SolarObjects()) CreateSolarSceneObject(body);
    // On one event the kind's rebuild runs before the replacement of the changed objects.
    refreshListener_ = objects->AddObjectsUpdated(
        [self = Engine::Ref<SolarScript>(this)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
            if (self) self->OnObjectsUpdated(kind, changed);
        });
    replaceListener_ = objects->AddObjectsUpdated(
        [self = Engine::Ref<SolarScript>(this)](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
            if (self) self->UpdateSurface(kind, changed);
        });
}

void SolarScript::OnDestroy() {
    if (!objects) return;
    if (refreshListener_) objects->RemoveObjectsUpdated(refreshListener_);
    if (replaceListener_) objects->RemoveObjectsUpdated(replaceListener_);
    refreshListener_ = replaceListener_ = 0;
}

SolarPointObject* SolarScript::CreateSolarSceneObject(const std::shared_ptr<Sky::SolarObject>& solarObject) {
    if (!solarObject || !bodyTemplate) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(bodyTemplate, transform());
    if (!node) return nullptr;
    auto* point = node->GetComponent<SolarPointObject>();
    if (!point) {
        Engine::Debug::LogError("SolarScript.CreateSolarSceneObject: the body template has no point component");
        Engine::Object::Destroy(node);
        return nullptr;
    }
    point->Create(solarObject, skyViewer.get(), solarObject->name);
    sceneObjects.emplace_back(point);
    return point;
}

SolarPointObject* SolarScript::GetSolarSceneObject(std::int32_t id) const {
    for (const auto& each : sceneObjects)
        if (each && each->SkyObject() && each->SkyObject()->id() == id) return each.get();
    return nullptr;
}

std::shared_ptr<Sky::SolarObject> SolarScript::GetSolarObject(std::int32_t id) const {
    if (!objects) return nullptr;
    for (const auto& body : objects->SolarObjects())
        if (body && body->id() == id) return body;
    return nullptr;
}

void SolarScript::Update() {
    if (!skyViewer) return;
    const double jd = Now();
    for (const auto& each : sceneObjects) {
        if (!each || !each->SkyObject()) continue;
        const auto& body = each->SkyObject();
        // Planets stay on so they can be found off screen; moons and small bodies only while seen.
        const bool show =
            (body->type() == Sky::SkyObjectType::Planet && !body->IsMoon) || skyViewer->IsVisible(body, jd);
        Engine::SceneObject* node = each->sceneObject();
        if (node->activeSelf() != show) node->SetActive(show);
    }
}

void SolarScript::RemoveWhere(const std::function<bool(const Sky::SolarObject&)>& match) {
    auto gone = std::remove_if(sceneObjects.begin(), sceneObjects.end(), [&](const Engine::Ref<SolarPointObject>& p) {
        if (!p) return true;
        if (!p->SkyObject() || !match(*p->SkyObject())) return false;
        Engine::Object::Destroy(p->sceneObject());
        return true;
    });
    sceneObjects.erase(gone, sceneObjects.end());
}

void SolarScript::Reselect(Sky::SkyObjectType kind, std::int32_t id) {
    if (!selection || !objects) return;
    if (auto again = objects->SkyObject(kind, id)) selection->SelectedObject(again);
}

void SolarScript::OnObjectsUpdated(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs&) {
    if (!IsSmallBodyKind(kind) || !objects) return;
    std::optional<std::int32_t> remembered;
    if (selection)
        if (auto selected = selection->SelectedObject(); selected && selected->type() == kind) {
            remembered = selected->id();
            selection->SelectedObject(nullptr);
        }
    RemoveWhere([kind](const Sky::SolarObject& body) { return body.type() == kind; });
    for (const auto& body : objects->SkyObjects<Sky::SolarObject>(kind)) CreateSolarSceneObject(body);
    if (remembered) Reselect(kind, *remembered);
}

void SolarScript::UpdateSurface(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed) {
    if (kind != Sky::SkyObjectType::Planet && !IsSmallBodyKind(kind)) return;
    std::optional<std::pair<Sky::SkyObjectType, std::int32_t>> remembered;
    if (selection)
        if (auto selected = selection->SelectedObject(); selected && selected->IsElliptical()) {
            remembered = std::make_pair(selected->type(), selected->id());
            selection->SelectedObject(nullptr);
        }
    for (const auto& object : changed) {
        auto body = std::dynamic_pointer_cast<Sky::SolarObject>(object);
        if (!body) continue;
        // Ids repeat across kinds (asteroid 3 is not the Earth): match both.
        RemoveWhere(
            [&](const Sky::SolarObject& each) { return each.type() == body->type() && each.id() == body->id(); });
        CreateSolarSceneObject(body);
        if (remembered && remembered->first == body->type() && remembered->second == body->id() && selection)
            selection->SelectedObject(body);
    }
}

} // namespace Morvane::Noctilo
