/*
 * Loads tile images one after another. Load records the tile under its path and queues the path,
 * NextRequest starts the front one, and Completed offers the image to the tile and starts the
 * next. The path being loaded stays at the front of the queue until it completes.
 */
#include "sky/Objects/Solar/Surface/ObjHD/ObjTextureManager.h"

#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/ObjHD/IImageLoaderImpl.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"

#include <algorithm>

namespace Morvane::Sky {

ObjTextureManager::ObjTextureManager(std::shared_ptr<IImageLoaderImpl> impl)
    : imageLoader_(std::make_unique<HDImageLoader>(std::move(impl))) {}

ObjTextureManager::~ObjTextureManager() { Destroy(); }

void ObjTextureManager::Load(ObjTile& tile, int texType) {
    const std::string path = tile.GetTexturePath(texType);
    if (path.empty()) return;
    // A tile made again at a path still in the table takes over its request.
    if (const auto it = requests_.find(path); it != requests_.end()) {
        it->second.owner = &tile;
        return;
    }
    queue_.push_back(path);
    requests_[path] = {&tile, texType};
    // Starts only when idle; otherwise Completed reaches this path in its turn.
    if (queue_.size() == 1 && !currentPath_) NextRequest();
}

void ObjTextureManager::Skip(ObjTile& tile, int texType) {
    const std::string path = tile.GetTexturePath(texType);
    // A load in flight is left to finish. The path is built from the tile's position, so call this
    // before CleanData resets it.
    if (path.empty() || path == currentPath_) return;
    requests_.erase(path);
    queue_.remove(path);
}

void ObjTextureManager::Stop() { queue_.clear(); }

void ObjTextureManager::Destroy() {
    if (imageLoader_) imageLoader_->Destroy();
    // Makes a second call harmless: the layer calls Destroy and the destructor calls it again.
    imageLoader_.reset();
}

void ObjTextureManager::NextRequest() {
    if (queue_.empty() || !imageLoader_) return;
    // Set before the load starts, so Completed finds its path even if the callback comes at once.
    currentPath_ = queue_.front();
    imageLoader_->Load(*currentPath_, [this](std::shared_ptr<Engine::Texture2D> t) { Completed(std::move(t)); });
}

void ObjTextureManager::Completed(std::shared_ptr<Engine::Texture2D> texture) {
    const std::string path = currentPath_.value_or("");
    const auto it = requests_.find(path);
    if (it != requests_.end()) {
        const ObjTextureRequest request = it->second;
        requests_.erase(it);
        // Tiles may let go of the image after the layer is gone, so the routine holds the reader weakly.
        std::weak_ptr<IImageLoaderImpl> reader = imageLoader_ ? imageLoader_->impl() : nullptr;
        auto release = [reader](const std::shared_ptr<Engine::Texture2D>& t) {
            if (auto impl = reader.lock()) impl->FreeTexture(t);
        };
        bool taken = false;
        if (texture && request.owner)
            taken = request.owner->SetLoadedTextureIfNeeded(path, request.texType, texture, release);
        if (!taken && texture) release(texture);
    }
    // After Stop the front may be another path, queued while this load ran, and that one must
    // stay.
    if (!queue_.empty() && queue_.front() == path) queue_.pop_front();
    currentPath_.reset();
    NextRequest();
}

} // namespace Morvane::Sky
