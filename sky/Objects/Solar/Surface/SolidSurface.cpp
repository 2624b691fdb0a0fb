/*
 * Decides what a globe's loader should fetch and holds back loads that cannot succeed.
 * Configuration sets the paths and installs two callbacks, one that gives the level to load and
 * one that runs when a material has arrived. The first load request then checks which built-in
 * resources exist, which narrows the list of maps and lowers the level cap that the first callback
 * reads. If the mesh or main map is missing, this and later requests stop before the base loader.
 */
#include "sky/Objects/Solar/Surface/SolidSurface.h"

#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/GlobeCap.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Morvane::Sky {

namespace {

constexpr const char* kDefaultMesh = "Planets/Default";

std::optional<std::int32_t> TopLevel(const std::string& path) { return SolidSurface::BuiltTopLevel(path); }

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
    // The typeid test rejects classes derived from LodResourceLoaderObject, which a dynamic_cast
    // would accept.
    return l && typeid(*l) == typeid(LodResourceLoaderObject) ? static_cast<LodResourceLoaderObject*>(l) : nullptr;
}

std::optional<std::int32_t> SolidSurface::BuiltTopLevel(const std::string& path) {
    std::optional<std::int32_t> top;
    for (std::int32_t lod = 0; lod <= LodResourceLoaderHelper::kMaxLod; ++lod) {
        // The search stops at the first gap: with levels 00, 01 and 03 stored the result is 1,
        // since level 02 could not be loaded on the way up.
        if (Engine::Resources::Find(LodResourceLoaderHelper::CombineNameWithLOD(path, lod)).empty()) break;
        top = lod;
    }
    if (!top && !Engine::Resources::Find(path).empty()) top = -1;
    return top;
}

std::string SolidSurface::Join(const std::string& base, const std::string& part) {
    auto joined = Paths::SafeJoin(base, part);
    if (!joined) Engine::Debug::LogError("SolidSurface.Join: refused the name '" + part + "' under " + base);
    return joined.value_or("");
}

void SolidSurface::BindLevelAndCompletion(LodResourceLoaderObject& l) {
    Engine::Ref<SolidSurface> self(this);
    // The cap is read at each call, so a value found after this binding still counts. If the
    // camera asks for level 4 and the cap is 2, the loader gets 2. Both callbacks test self first,
    // in case the surface is gone.
    l.NeededLOD = [self]() -> std::int32_t { return self ? std::min(self->LODNumber(), self->levelCap_) : 0; };
    l.MaterialLoaded = [self](std::int32_t lod) {
        if (!self || !self->sceneObject()) return;
        // The keywords are set before completion is reported, so the surface does not become ready
        // with a shader variant that expects absent maps.
        if (LodResourceLoaderObject* loader = self->lodLoader(); loader && loader->meshRenderer)
            for (const auto& material : loader->meshRenderer->sharedMaterials())
                if (material) MarkAbsentMaps(*material);
        self->LoadingComplete(lod);
    };
}

void SolidSurface::MarkAbsentMaps(Engine::Material& material) {
    static const std::pair<const char*, const char*> kOptional[] = {{"_BumpTex", "NO_BUMP_MAP"},
                                                                    {"_NightTex", "NO_NIGHT_MAP"}};
    for (const auto& [property, keyword] : kOptional) {
        if (!material.HasProperty(property)) continue;
        // Both branches are needed because this runs again for later loads: a map that is now
        // present must clear the keyword an earlier call set.
        if (material.GetTexture(property)) material.DisableKeyword(keyword);
        else material.EnableKeyword(keyword);
    }
}

void SolidSurface::ConfigureLoader() {
    LodResourceLoaderObject* l = lodLoader();
    if (!l || !solarObject) return;
    BindLevelAndCompletion(*l);
    GlobeCap::Attach(*l);
    const bool moon = solarObject->IsMoon;
    // Except for moons, the loader's present texturesPath serves as the parent folder and is
    // replaced by the joined path. A second call on the same loader would append the tag again, so
    // configure each loader once.
    l->texturesPath = moon ? Join("Moons", MainTag) : Join(l->texturesPath, MainTag);
    l->meshPath = kDefaultMesh;
    if (solarObject->ObjectModelType == SolarObject::ModelType::Custom) {
        // If neither the body's own model nor the sphere was built, its own path stays, and the
        // later lookup names that one in its log line. A refused tag leaves the path empty and
        // does not fall back to the sphere.
        l->meshPath = Join(moon ? "Moons" : "Planets", MainTag);
        // A body whose own model was not built is still round: it takes the sphere where that was built.
        if (!l->meshPath.empty() && !HasMesh(l->meshPath) && HasMesh(kDefaultMesh)) {
            Engine::Debug::Log("SolidSurface.ConfigureLoader: no mesh " + l->meshPath + ", " + MainTag +
                               " takes the sphere");
            l->meshPath = kDefaultMesh;
        }
    }
}

void SolidSurface::LookUpMaps(LodResourceLoaderObject& l) {
    mapsLooked_ = true;
    // Only built-in resources can be checked through Resources::Find; a mesh from an asset bundle
    // passes without a test or a cap.
    if (l.meshType == ResourceSourceType::EngineResource && !l.meshPath.empty()) {
        const auto top = TopLevel(l.meshPath);
        if (!top) {
            Engine::Debug::LogError("SolidSurface.LoadResources: no mesh " + l.meshPath + ", " + MainTag +
                                    " stays a point");
            mainMissing_ = true;
            return;
        }
        if (*top >= 0) levelCap_ = std::min(levelCap_, *top);
    }
    if (l.texturesType != ResourceSourceType::EngineResource || l.texturesPath.empty()) return;
    // Maps the surface names itself (a ring's shadow) are the surface's business.
    const auto own =
        l.materialTextureNameParams ? l.materialTextureNameParams(0) : LodResourceLoaderObject::TextureParams{};
    std::vector<std::string> names;
    for (const std::string& name : l.loader->Helper->MaterialTextureNames) {
        // Names the surface supplies itself are kept unchecked and do not affect the cap.
        if (own.count(name)) {
            names.push_back(name);
            continue;
        }
        const std::string path = LodResourceLoaderHelper::CombineMaterialTextureName(l.texturesPath, name);
        const auto top = TopLevel(path);
        // A missing optional map is just dropped from the list and does not lower the cap; a
        // missing Main map blocks the whole body.
        if (!top) {
            if (name == "Main") mainMissing_ = true;
            continue;
        }
        names.push_back(name);
        // A map stored once serves every level.
        if (*top >= 0) levelCap_ = std::min(levelCap_, *top);
    }
    l.materialTextureNames = std::move(names);
    if (mainMissing_)
        Engine::Debug::LogError("SolidSurface.LoadResources: no map " +
                                LodResourceLoaderHelper::CombineMaterialTextureName(l.texturesPath, "Main") + ", " +
                                MainTag + " stays a point");
}

void SolidSurface::LoadResources() {
    LodResourceLoaderObject* l = lodLoader();
    // The lookup waits for the first load, so it sees paths and source types that a subclass sets
    // after the base ConfigureLoader, as SmallSurface does. With no exact level-of-detail loader
    // it is skipped and the base load still runs.
    if (l && !mapsLooked_) LookUpMaps(*l);
    if (mainMissing_) return;
    BaseLoadingSurface::LoadResources();
}

} // namespace Morvane::Sky
