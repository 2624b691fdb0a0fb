#include "sky/Objects/Solar/Surface/SolidSurface.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <typeinfo>

namespace Morvane::Sky {

namespace {

constexpr const char* kDefaultMesh = "Planets/Default";

// A level-of-detail mesh is stored per level ("<path>00" ...) or once.
bool HasMesh(const std::string& path) {
    if (path.empty()) return false;
    return !Engine::Resources::Find(path + "00").empty() || !Engine::Resources::Find(path).empty();
}

} // namespace

void SolidSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolidSurface>("Morvane.Sky.SolidSurface").Inherit<BaseLoadingSurface>();
}

LodResourceLoaderObject* SolidSurface::lodLoader() {
    BaseResourceLoaderObject* l = loader();
    return l && typeid(*l) == typeid(LodResourceLoaderObject) ? static_cast<LodResourceLoaderObject*>(l) : nullptr;
}

std::string SolidSurface::Join(const std::string& base, const std::string& part) {
    auto joined = Paths::SafeJoin(base, part);
    if (!joined) Engine::Debug::LogError("SolidSurface.Join: refused the name '" + part + "' under " + base);
    return joined.value_or("");
}

void SolidSurface::BindLevelAndCompletion(LodResourceLoaderObject& l) {
    Engine::Ref<SolidSurface> self(this);
    l.NeededLOD = [self]() -> std::int32_t { return self ? self->LODNumber() : 0; };
    l.MaterialLoaded = [self](std::int32_t lod) {
        if (self && self->sceneObject()) self->LoadingComplete(lod);
    };
}

void SolidSurface::ConfigureLoader() {
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    BindLevelAndCompletion(*l);
    const bool moon = solarObject->IsMoon;
    l->texturesPath = moon ? Join("Moons", MainTag) : Join(l->texturesPath, MainTag);
    l->meshPath = kDefaultMesh;
    if (solarObject->ObjectModelType == SolarObject::ModelType::Custom) {
        l->meshPath = Join(moon ? "Moons" : "Planets", MainTag);
        // A body whose own model was not built is still round: it takes the sphere where that was built.
        if (!l->meshPath.empty() && !HasMesh(l->meshPath) && HasMesh(kDefaultMesh)) {
            Engine::Debug::Log("SolidSurface.ConfigureLoader: no mesh " + l->meshPath + ", " + MainTag +
                               " takes the sphere");
            l->meshPath = kDefaultMesh;
        }
    }
}

} // namespace Morvane::Sky
