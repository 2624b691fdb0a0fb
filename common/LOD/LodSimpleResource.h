#pragma once
#include <memory>
#include <type_traits>

#include "common/AssetBundleLoader/AssetBundleLoader.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodResource.h"
#include "common/LOD/ResourceSourceType.h"
#include "common/Utils/Dispatcher.h"

namespace Morvane {

// A resource of one engine asset. Its release gives a built-in asset back to
// the engine resources loader and a bundle asset back to the bundle loader,
// in a later dispatcher turn; a file asset needs nothing here.
template <class T>
class LodSimpleResource : public LodResource<T> {
public:
    LodSimpleResource(std::shared_ptr<T> asset, std::string name, std::optional<std::int32_t> lod,
                      ResourceSourceType source)
        : LodResource<T>(std::move(asset), std::move(name), lod), sourceType(source) {}

    ResourceSourceType sourceType;

protected:
    void DisposeResource(bool disposing) override {
        if (!isDisposed_) {
            std::shared_ptr<void> asset = std::const_pointer_cast<std::remove_const_t<T>>(this->Asset);
            switch (sourceType) {
            case ResourceSourceType::EngineResource:
                Dispatcher::Add([asset] { EngineResourcesLoader::Unload(asset); });
                break;
            case ResourceSourceType::StreamingAssetsAssetBundle:
            case ResourceSourceType::DownloadableAssetBundle:
            case ResourceSourceType::LocalAssetBundle:
                Dispatcher::Add([asset] { AssetBundleLoader::UnloadAsset(asset); });
                break;
            default: break;
            }
            isDisposed_ = true;
        }
        LodResource<T>::DisposeResource(disposing);
    }

private:
    bool isDisposed_ = false;
};

} // namespace Morvane
