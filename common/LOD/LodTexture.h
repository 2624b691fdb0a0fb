#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/LOD/LodSimpleResource.h"
#include "platform/Rendering/Texture.h"

namespace Morvane {

// A texture resource. One read from a file holds one texture-manager
// reference under its key path and size, given back on release.
class LodTexture : public LodSimpleResource<Engine::Texture> {
public:
    LodTexture(std::shared_ptr<Engine::Texture> texture, std::string name, std::optional<std::int32_t> lod,
               ResourceSourceType source);
    LodTexture(std::shared_ptr<Engine::Texture> texture, std::string name, std::optional<std::int32_t> lod,
               ResourceSourceType source, std::string keyPath, std::int32_t size);

    std::optional<std::string> nameForTextureManager;
    std::int32_t desiredSize = 0;

protected:
    void DisposeResource(bool disposing) override;

private:
    bool isDisposed_ = false;
};

} // namespace Morvane
