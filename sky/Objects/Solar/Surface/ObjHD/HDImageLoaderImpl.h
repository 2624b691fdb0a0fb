#pragma once
#include "sky/Objects/Solar/Surface/ObjHD/IImageLoaderImpl.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Morvane::Sky {

// Reads tile images from the body's tile pack on a pool worker and decodes
// them on the main thread. One read at a time: the owning loader never asks
// for a second while one is in flight. The worker keeps the reader alive
// until it has finished, so destroying the owner mid-read is safe.
class HDImageLoaderImpl : public IImageLoaderImpl, public std::enable_shared_from_this<HDImageLoaderImpl> {
public:
    static constexpr int kTileSize = 256;
    static constexpr int kFormatRGB24 = 3;

    void LoadImageData(int index, const std::string& textureName) override;
    bool LoadTexture(int index, Engine::Texture2D& texture) override;
    void FreeTexture(const std::shared_ptr<Engine::Texture2D>&) override {}
    void RegisterOnDataLoadedCallback(int, OnImageDataLoadedCallback callback) override;
    void RegisterOnTextureLoadedCallback(int, OnImageTextureLoadedCallback callback) override;
    void Destroy(int) override {}

    // Reads finished by this reader, failed ones included; for tests.
    int ReadCount() const;
    // Reads of every reader still running on a worker; a test waits for 0 before it takes the Dispatcher down.
    static int ReadsInFlight() { return inFlight_.load(); }

private:
    mutable std::mutex mutex_;
    OnImageDataLoadedCallback onImageDataLoaded_;
    OnImageTextureLoadedCallback onImageTextureLoaded_;
    // The image bytes between the read and the decode.
    std::vector<uint8_t> jpgData_;
    int reads_ = 0;
    static inline std::atomic<int> inFlight_{0};
};

} // namespace Morvane::Sky
