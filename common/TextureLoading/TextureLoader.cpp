#include "common/TextureLoading/TextureLoader.h"

#include <vector>

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

namespace Morvane {

std::shared_ptr<Engine::Texture2D> TextureLoader::LoadMipMapedTexture(const std::string& prefix) {
    std::vector<std::shared_ptr<Engine::Texture2D>> images;
    for (int i = 0;; ++i) {
        auto image = Engine::Resources::Load<Engine::Texture2D>(prefix + std::to_string(i));
        if (!image) break;
        images.push_back(std::move(image));
    }
    if (images.empty()) {
        Engine::Debug::LogError("TextureLoader.LoadMipMapedTexture: no image under " + prefix);
        return nullptr;
    }
    const auto& full = images.back();
    auto texture =
        std::make_shared<Engine::Texture2D>(full->width(), full->height(), Engine::TextureFormat::RGBA32, true);
    int levels = std::min(static_cast<int>(images.size()), texture->mipmapCount());
    for (int level = 0; level < levels; ++level) {
        const auto& image = images[images.size() - 1 - static_cast<std::size_t>(level)];
        if (!texture->SetPixels32(image->GetPixels32(), level))
            Engine::Debug::LogError("TextureLoader.LoadMipMapedTexture: " + prefix +
                                    std::to_string(images.size() - 1 - static_cast<std::size_t>(level)) +
                                    " does not fit level " + std::to_string(level));
    }
    texture->filterMode = Engine::FilterMode::Trilinear;
    texture->Apply(false, false);
    std::size_t count = images.size();
    images.clear();
    for (std::size_t i = 0; i < count; ++i) Engine::Resources::UnloadAsset(prefix + std::to_string(i));
    return texture;
}

} // namespace Morvane
