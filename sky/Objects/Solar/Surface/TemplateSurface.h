#pragma once
#include <map>
#include <string>

#include "platform/Core/Geometry/Color.h"
#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine

namespace Morvane {
class TemplateResourceLoaderObject;
}

namespace Morvane::Sky {

// A body drawn by a whole object template (a craft, a lander, a landscape):
// the node's template loader brings the object, and every material in it
// then gets the body's matrix, light, shadow and colour. A material's own
// colour is remembered by name the first time it is tinted, so tints never
// compound. Main thread only.
class TemplateSurface : public BaseLoadingSurface {
public:
    static void RegisterComponentType();

    // The node's loader when it is a template loader.
    TemplateResourceLoaderObject* templateLoader();
    // The loaded object; none until it has arrived.
    Engine::SceneObject* LoadedObject();
    // The action on every material of the loaded object, inactive parts included.
    void ForAllMaterials(const std::function<void(Engine::Material&)>& action);

    void ConfigureLoader() override;
    void LoadingComplete(std::int32_t lod) override;
    void UpdateTransformation() override;
    void UpdateColors(const Engine::Color& color) override;
    void UpdateShadowIntensity(float shadow) override;
    void UpdateLightDir(const MathLib::Vector3D& direction) override;

    std::map<std::string, Engine::Color> OriginalColors;
    // The template's folder under the content path.
    std::string templateSourcePath;

protected:
    // The loader's source path and type.
    void SetSource(const std::string& path, bool fromStreamingAssets);
};

} // namespace Morvane::Sky
