/*
 * Loads one image at a time through a platform implementation and hands the texture to a handler.
 * Load starts the request, DataLoaded creates a texture of the reported size, and TextureLoaded
 * delivers it. The implementation's callbacks carry just an index, which is looked up in a shared
 * map after the hop to the main thread.
 */
#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoader.h"

#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoaderImpl.h"

namespace Morvane::Sky {

// Built on first use. The map does not own the loaders; Destroy removes their entries.
std::map<int, HDImageLoader*>& HDImageLoader::Instances() {
    static std::map<int, HDImageLoader*> instances;
    return instances;
}

HDImageLoader* HDImageLoader::Find(int index) {
    const auto it = Instances().find(index);
    return it == Instances().end() ? nullptr : it->second;
}

HDImageLoader::HDImageLoader(std::shared_ptr<IImageLoaderImpl> impl)
    : selfIndex_(instanceCounter_++), impl_(impl ? std::move(impl) : std::make_shared<HDImageLoaderImpl>()) {
    Instances()[selfIndex_] = this;
    // Any thread to the main thread; the loader is looked up again there.
    impl_->RegisterOnDataLoadedCallback(selfIndex_, [](int index, int width, int height, int) {
        Dispatcher::Add([index, width, height] {
            if (HDImageLoader* loader = Find(index)) loader->DataLoaded(width, height);
        });
    });
    impl_->RegisterOnTextureLoadedCallback(selfIndex_, [](int index) {
        Dispatcher::Add([index] {
            if (HDImageLoader* loader = Find(index)) loader->TextureLoaded();
        });
    });
}

HDImageLoader::~HDImageLoader() { Destroy(); }

// On false the new handler is dropped without being called, and a load in progress carries on.
bool HDImageLoader::Load(const std::string& name, OnLoadingFinished handler) {
    if (!impl_) return false;
    if (busy()) {
        Engine::Debug::LogError("HDImageLoader.Load: Image loader error: " + currentLoadName_ + " is still loading");
        return false;
    }
    currentHandler_ = std::move(handler);
    currentLoadName_ = name;
    impl_->LoadImageData(selfIndex_, name);
    return true;
}

void HDImageLoader::DataLoaded(int width, int height) {
    // An empty size means the load failed: the handler still runs, with a null texture.
    if (width <= 0 || height <= 0) {
        texture_.reset();
        TextureLoaded();
        return;
    }
    texture_ = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
    if (!impl_->LoadTexture(selfIndex_, *texture_)) texture_.reset();
}

void HDImageLoader::TextureLoaded() {
    // Everything is moved into locals first, so no member is touched after the handler starts,
    // even if it destroys the loader.
    OnLoadingFinished handler = std::move(currentHandler_);
    currentHandler_ = nullptr;
    currentLoadName_.clear();
    std::shared_ptr<Engine::Texture2D> texture = std::move(texture_);
    if (handler) handler(std::move(texture));
}

void HDImageLoader::FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (impl_) impl_->FreeTexture(texture);
}

// Can run twice, since the destructor calls it again. Erasing the entry makes callbacks still
// queued find nothing, and a waiting handler is dropped uncalled.
void HDImageLoader::Destroy() {
    if (impl_) impl_->Destroy(selfIndex_);
    Instances().erase(selfIndex_);
    currentHandler_ = nullptr;
    impl_.reset();
}

} // namespace Morvane::Sky
