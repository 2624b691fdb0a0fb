/*
 * Pairs the texture-manager AddRef made by the constructor that takes a key path with one
 * RemoveRef at release. A texture built without a key path leaves the manager alone, and both
 * kinds then go through the base class's release.
 */
#include "common/LOD/LodTexture.h"

#include "common/TextureLoading/TextureManager.h"

namespace Morvane {

LodTexture::LodTexture(std::shared_ptr<Engine::Texture> texture, std::string name, std::optional<std::int32_t> lod,
                       ResourceSourceType source)
    : LodSimpleResource(std::move(texture), std::move(name), lod, source) {}

LodTexture::LodTexture(std::shared_ptr<Engine::Texture> texture, std::string name, std::optional<std::int32_t> lod,
                       ResourceSourceType source, std::string keyPath, std::int32_t size)
    : LodSimpleResource(std::move(texture), std::move(name), lod, source), nameForTextureManager(std::move(keyPath)),
      desiredSize(size) {
    TextureManager::Instance().AddRef(*nameForTextureManager, desiredSize,
                                      std::dynamic_pointer_cast<Engine::Texture2D>(Asset));
}

void LodTexture::DisposeResource(bool disposing) {
    if (!isDisposed_) {
        isDisposed_ = true;
        if (nameForTextureManager) {
            // Key and size are copied because this runs in a later dispatcher turn, when the
            // object may be gone; they must equal those given to AddRef.
            Dispatcher::Add([key = *nameForTextureManager, size = desiredSize] {
                TextureManager::Instance().RemoveRef(key, size);
            });
        }
    }
    LodSimpleResource::DisposeResource(disposing);
}

} // namespace Morvane
