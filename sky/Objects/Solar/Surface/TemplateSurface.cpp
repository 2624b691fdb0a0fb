/*
 * Passes a body's matrix, light, shadow and colour on to the materials of an object brought by the
 * template loader. ConfigureLoader or SetSource names the source, LoadingComplete prepares the
 * arrived object, and the Update methods then write to its materials through ForAllMaterials.
 * Without a template loader or a loaded object these updates do nothing and are not stored, so a
 * value sent too early must be sent again.
 */
#include "sky/Objects/Solar/Surface/TemplateSurface.h"

#include "common/LOD/TemplateResourceLoaderObject.h"
#include "common/Utils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

void TemplateSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TemplateSurface>("Morvane.Sky.TemplateSurface")
        .Inherit<BaseLoadingSurface>()
        .Field("templateSourcePath", &TemplateSurface::templateSourcePath);
}

TemplateResourceLoaderObject* TemplateSurface::templateLoader() {
    // Null for a loader of another kind as well as for none; the callers test for it.
    return dynamic_cast<TemplateResourceLoaderObject*>(loader());
}

Engine::SceneObject* TemplateSurface::LoadedObject() {
    TemplateResourceLoaderObject* l = templateLoader();
    return l ? l->lodSceneObject.get() : nullptr;
}

void TemplateSurface::ForAllMaterials(const std::function<void(Engine::Material&)>& action) {
    if (Engine::SceneObject* object = LoadedObject()) Utils::UpdateMaterialRecursively(object, action);
}

void TemplateSurface::SetSource(const std::string& path, bool fromStreamingAssets) {
    if (TemplateResourceLoaderObject* l = templateLoader()) {
        l->sourcePath = path;
        l->sourceType =
            fromStreamingAssets ? ResourceSourceType::StreamingAssetsAssetBundle : ResourceSourceType::LocalAssetBundle;
    }
    BindLoadingComplete();
}

void TemplateSurface::ConfigureLoader() {
    // A folder "Craft" with the tag "Main" gives "Craft/Main". The source type is left as the
    // loader has it, unlike in SetSource.
    if (TemplateResourceLoaderObject* l = templateLoader()) l->sourcePath = templateSourcePath + "/" + MainTag;
    BindLoadingComplete();
}

void TemplateSurface::LoadingComplete(std::int32_t lod) {
    if (Engine::SceneObject* object = LoadedObject()) {
        // The loaded parts take over this node's layer, and all of this preparation is done before
        // the base class handles completion.
        object->SetLayerRecursively(sceneObject()->layer());
        // The parts draw with the body's own matrix, which the engine's camera does not know: it must not cull them.
        for (auto* filter : object->GetComponentsInChildren<Engine::MeshFilter>(true))
            UseSkyProjection(nullptr, filter->sharedMesh().get());
        ForAllMaterials([](Engine::Material& material) { UseSkyProjection(&material, nullptr); });
    }
    BaseLoadingSurface::LoadingComplete(lod);
}

void TemplateSurface::UpdateTransformation() {
    const Engine::Matrix4x4 m = mvp1;
    ForAllMaterials([&m](Engine::Material& material) { material.SetMatrix("mvp1", m); });
}

void TemplateSurface::UpdateColors(const Engine::Color& c) {
    ForAllMaterials([this, &c](Engine::Material& material) {
        auto it = OriginalColors.find(material.name);
        // The colour is read before the first tint is written. An original red of 0.8 tinted by
        // 0.5 gives 0.4, and a later tint of 1 gives 0.8 again. Materials with the same name share
        // the first one's entry, which also stays in the map when another object is loaded.
        if (it == OriginalColors.end()) it = OriginalColors.emplace(material.name, material.GetColor("_Color")).first;
        const Engine::Color& o = it->second;
        material.SetColor("_Color", Engine::Color(o.r * c.r, o.g * c.g, o.b * c.b, o.a * c.a));
    });
}

void TemplateSurface::UpdateShadowIntensity(float s) {
    // The shader gets the value and its complement: 0.3 is sent as (0.3, 0.7, 0, 0).
    ForAllMaterials(
        [s](Engine::Material& material) { material.SetVector("_ShadowIntensity", Engine::Vector4(s, 1 - s, 0, 0)); });
}

void TemplateSurface::UpdateLightDir(const MathLib::Vector3D& direction) {
    // Without a viewer the direction cannot be converted, so the materials keep their previous
    // light.
    if (!Viewer()) return;
    // Two changes of frame: astronomical to scene at the surface's date, then scene to this node's
    // own axes, so the result depends on the node's rotation at the time of the call.
    const Engine::Vector3 local =
        transform()->InverseTransformDirection(Viewer()->AstroToScene(direction, Jd(), true, true));
    ForAllMaterials([&local](Engine::Material& material) {
        material.SetVector("_LightDir", Engine::Vector4(local.x, local.y, local.z, 0));
    });
}

} // namespace Morvane::Sky
