/*
 * Fills the component registry with the types that solar templates can name: two resource loaders,
 * the surfaces, the bodies and the scene object that builds bodies from templates. The loaders
 * have their field lists written out here, while the others go through a static
 * RegisterComponentType of their own. The order of those calls matters, since a kind takes over
 * the field table of its base. Two hooks of InteriorSurface are also set on the way, tying it to
 * EffectSun.
 */
#include "sky/Objects/Solar/Scene/SolarBodyTypes.h"

#include "common/LOD/LodResourceLoaderObject.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Effects/EffectSun.h"
#include "sky/Effects/Flares.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/Surface/AtlasSurface.h"
#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"
#include "sky/Objects/Solar/Surface/BaseStarBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/CloudsSurface.h"
#include "sky/Objects/Solar/Surface/CometMesh.h"
#include "sky/Objects/Solar/Surface/CometSurface.h"
#include "sky/Objects/Solar/Surface/CometTailSurface.h"
#include "sky/Objects/Solar/Surface/CoronaSurface.h"
#include "sky/Objects/Solar/Surface/FakeLandSurface.h"
#include "sky/Objects/Solar/Surface/GlobeCap.h"
#include "sky/Objects/Solar/Surface/HDSurface.h"
#include "sky/Objects/Solar/Surface/HaloSurface.h"
#include "sky/Objects/Solar/Surface/InteriorSurface.h"
#include "sky/Objects/Solar/Surface/MissionSurface.h"
#include "sky/Objects/Solar/Surface/MoonSurface.h"
#include "sky/Objects/Solar/Surface/NewMoonSurface.h"
#include "sky/Objects/Solar/Surface/NewSolidSurface.h"
#include "sky/Objects/Solar/Surface/NewStarSurface.h"
#include "sky/Objects/Solar/Surface/PlanetMoonSurface.h"
#include "sky/Objects/Solar/Surface/PointBody.h"
#include "sky/Objects/Solar/Surface/ProEmmiter.h"
#include "sky/Objects/Solar/Surface/ProItem.h"
#include "sky/Objects/Solar/Surface/ProManager.h"
#include "sky/Objects/Solar/Surface/ProminencesSurface.h"
#include "sky/Objects/Solar/Surface/RingSurface.h"
#include "sky/Objects/Solar/Surface/SmallSurface.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"
#include "sky/Objects/Solar/Surface/SolidRingSurface.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"
#include "sky/Objects/Solar/Surface/SpriteSurface.h"
#include "sky/Objects/Solar/Surface/StarSurface.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "sky/Objects/Solar/Surface/TemplateModelPart.h"
#include "sky/Objects/Solar/Surface/TemplateSurface.h"
#include "sky/Objects/Solar/Surface/UFOSurface.h"

namespace Morvane::Sky {

// Must run before SolarSceneObject::CreateBody instantiates a template, because that method looks
// for a body component on the new node and gives up when there is none. The Find checks cover the
// two loaders alone; the other calls are made unconditionally, so a second run would repeat them.
void RegisterSolarBodyTypes() {
    // The surfaces' templates name their loader; nothing else registers it yet.
    if (!Engine::ComponentRegistry::Find("Morvane.LodResourceLoaderObject"))
        Engine::ComponentRegistry::Register<LodResourceLoaderObject>("Morvane.LodResourceLoaderObject")
            .Field("meshFilter", &LodResourceLoaderObject::meshFilter)
            .Field("meshRenderer", &LodResourceLoaderObject::meshRenderer)
            .Field("shaders", &LodResourceLoaderObject::shaders)
            .Field("meshPath", &LodResourceLoaderObject::meshPath)
            .Field("meshType", &LodResourceLoaderObject::meshType)
            .Field("texturesPath", &LodResourceLoaderObject::texturesPath)
            .Field("texturesType", &LodResourceLoaderObject::texturesType)
            .Field("meshAndMaterialAreNotSynced", &LodResourceLoaderObject::meshAndMaterialAreNotSynced);
    // Checked separately from the loader above, so either one may already be registered without
    // the other being skipped. The quoted names are plain strings, unconnected to the member
    // names: renaming a member in C++ leaves the registered field name as it was.
    if (!Engine::ComponentRegistry::Find("Morvane.TemplateResourceLoaderObject"))
        Engine::ComponentRegistry::Register<TemplateResourceLoaderObject>("Morvane.TemplateResourceLoaderObject")
            .Field("sourcePath", &TemplateResourceLoaderObject::sourcePath)
            .Field("sourceType", &TemplateResourceLoaderObject::sourceType);
    // Bases first: the kinds inherit their field tables.
    BaseSurface::RegisterComponentType();
    BaseLoadingSurface::RegisterComponentType();
    SolidSurface::RegisterComponentType();
    GlobeCap::RegisterComponentType();
    SunSurface::RegisterComponentType();
    StarSurface::RegisterComponentType();
    NewStarSurface::RegisterComponentType();
    PlanetMoonSurface::RegisterComponentType();
    SmallSurface::RegisterComponentType();
    CloudsSurface::RegisterComponentType();
    HDSurface::RegisterComponentType();
    AtlasSurface::RegisterComponentType();
    InteriorSurface::RegisterComponentType();
    TemplateSurface::RegisterComponentType();
    MissionSurface::RegisterComponentType();
    MissionsSurface::RegisterComponentType();
    FakeLandSurface::RegisterComponentType();
    UFOSurface::RegisterComponentType();
    TemplateModelPart::RegisterComponentType();
    // HasSunEffect tests for the component's presence and says nothing about whether the effect is
    // switched on. The lambda captures nothing, so it can sit in a static for the whole run
    // without keeping a node alive. EffectSun is registered further down, which is fine because
    // the body runs only when the hook is called.
    InteriorSurface::HasSunEffect = [](const Engine::SceneObject& node) {
        return node.GetComponent<EffectSun>() != nullptr;
    };
    // Does nothing on a node without an EffectSun, so the caller need not ask HasSunEffect first.
    InteriorSurface::SetSunEffectEnabled = [](Engine::SceneObject& node, bool on) {
        if (auto* effect = node.GetComponent<EffectSun>()) effect->SetEnabled(on);
    };
    HaloSurface::RegisterComponentType();
    CoronaSurface::RegisterComponentType();
    ProminencesSurface::RegisterComponentType();
    ProManager::RegisterComponentType();
    ProEmmiter::RegisterComponentType();
    ProItem::RegisterComponentType();
    Flares::RegisterComponentType();
    EffectSun::RegisterComponentType();
    RingSurface::RegisterComponentType();
    SolidRingSurface::RegisterComponentType();
    MoonSurface::RegisterComponentType();
    NewSolidSurface::RegisterComponentType();
    NewMoonSurface::RegisterComponentType();
    CometMesh::RegisterComponentType();
    CometSurface::RegisterComponentType();
    SpriteSurface::RegisterComponentType();
    CometTailSurface::RegisterComponentType();
    // BaseBody goes before SolarBody and PointBody because both derive from it; SolarSceneObject
    // creates those two and handles them through BaseBody pointers.
    BaseBody::RegisterComponentType();
    SolarBody::RegisterComponentType();
    PointBody::RegisterComponentType();
    BaseStarBody::RegisterComponentType();
    SolarSceneObject::RegisterComponentType();
}

} // namespace Morvane::Sky
