#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Morvane::Sky {

// The reader behind a tile image loader: reads an image's bytes somewhere off
// the main thread and decodes them into a texture on it. Results carry only
// the loader's number, so a loader that went away meanwhile drops them.
class IImageLoaderImpl {
public:
    // Loader number, width, height, format code; width 0 when there is no image.
    using OnImageDataLoadedCallback = std::function<void(int, int, int, int)>;
    // Loader number; called once the texture holds the image (or failed to).
    using OnImageTextureLoadedCallback = std::function<void(int)>;

    virtual ~IImageLoaderImpl() = default;
    virtual void LoadImageData(int index, const std::string& textureName) = 0;
    // False when the bytes did not decode.
    virtual bool LoadTexture(int index, Engine::Texture2D& texture) = 0;
    virtual void FreeTexture(const std::shared_ptr<Engine::Texture2D>& texture) = 0;
    virtual void RegisterOnDataLoadedCallback(int index, OnImageDataLoadedCallback callback) = 0;
    virtual void RegisterOnTextureLoadedCallback(int index, OnImageTextureLoadedCallback callback) = 0;
    virtual void Destroy(int index) = 0;
};

} // namespace Morvane::Sky
