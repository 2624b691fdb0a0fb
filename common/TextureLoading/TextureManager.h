#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "common/TextureLoading/RawLoader.h"
#include "common/TextureLoading/TextureLoadItem.h"

namespace Morvane {

// Shares textures read from DDS and PVR files by path and size, joins
// requests for a texture being read and destroys a texture with its last
// reference. Main thread.
class TextureManager {
public:
    using TextureCallback = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    struct TextureWithInfo {
        std::shared_ptr<Engine::Texture2D> t;
        std::int32_t links = 0;
        // Textures handed to AddRef for a key that already had one; they are
        // released with the entry instead of leaking.
        std::vector<std::shared_ptr<Engine::Texture2D>> extras;
    };

    static TextureManager& Instance();
    static void ResetForTests();

    void GetTexture(const std::string& filePath, std::int32_t desiredSize, TextureCallback callback);
    void AddRef(const std::string& filePath, std::int32_t desiredSize, std::shared_ptr<Engine::Texture2D> texture);
    void RemoveRef(const std::string& filePath, std::int32_t desiredSize);
    static bool FileExists(const std::string& path) { return RawLoader::FileExists(path); }
    void OnTextureLoaded(const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> texture);
    static void FreeTextureMemory(std::shared_ptr<Engine::Texture2D>& texture) {
        RawLoader::FreeTextureMemory(texture);
    }

    std::int32_t Links(const std::string& filePath, std::int32_t desiredSize) const;
    bool IsLoading(const std::string& filePath, std::int32_t desiredSize) const;

private:
    mutable std::recursive_mutex countRef_;
    mutable std::mutex loadingLock_;
    std::unordered_map<TextureLoadItem, TextureWithInfo, TextureLoadItemHash> loadedTextures_;
    std::set<TextureLoadItem> loadingTextures_;
    std::unordered_map<TextureLoadItem, TextureCallback, TextureLoadItemHash> textureCallbacks_;
    RawLoader loader_;
};

} // namespace Morvane
