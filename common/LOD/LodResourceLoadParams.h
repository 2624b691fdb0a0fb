#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LOD/ResourceSourceType.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Engine {
class Material;
}

namespace Morvane {

// What one load asks for. The loader fills in what is missing and writes each
// LOD and source it tries into the object, so one object serves one load.
class LodResourceLoadParams {
public:
    virtual ~LodResourceLoadParams() = default;
    std::optional<std::string> Name;
    std::optional<std::int32_t> Lod;
    std::optional<ResourceSourceType> SourceType;
};

class LodSimpleResourceLoadParams : public LodResourceLoadParams {
public:
    // A complete path or address that replaces the derived one.
    std::optional<std::string> CustomFullName;
};

class LodMeshLoadParams : public LodSimpleResourceLoadParams {};

class LodSceneObjectLoadParams : public LodSimpleResourceLoadParams {};

class LodTextureLoadParams : public LodSimpleResourceLoadParams {
public:
    // The extension of texture files; none means the default format.
    std::optional<std::string> TextureFormat;
};

class LodMaterialTextureLoadParams : public LodTextureLoadParams {
public:
    std::optional<Engine::Vector2> TextureOffset;
    std::optional<Engine::Vector2> TextureScale;
};

class LodMaterialLoadParams : public LodResourceLoadParams {
public:
    std::optional<std::string> ShaderName;
    std::shared_ptr<Engine::Material> MaterialToFill;
    std::optional<std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>> MaterialTextureNameToParams;
    std::optional<std::vector<std::string>> MaterialTextureNames;
};

} // namespace Morvane
