#pragma once
#include <memory>

#include "common/LOD/LodResource.h"
#include "common/LOD/LodResourceCache.h"
#include "common/Utils/Dispatcher.h"

namespace Morvane {

// A counted handle on a resource in the cache. Its count lives under the
// wrapped resource's own key, whatever LOD the handle reports. Releasing the
// handle lowers the count in the next dispatcher turn and releases the
// wrapped resource there when no counted or persistent entry holds it.
template <class T>
class RefCountedLodResource : public LodResource<T> {
public:
    explicit RefCountedLodResource(std::shared_ptr<LodResource<T>> original)
        : RefCountedLodResource(original, original ? original->Lod : std::nullopt) {}
    RefCountedLodResource(std::shared_ptr<LodResource<T>> original, std::optional<std::int32_t> customLod)
        : LodResource<T>(original ? original->Asset : nullptr, original ? original->Name : std::string(), customLod),
          original_(std::make_shared<std::shared_ptr<LodResource<T>>>(original)) {
        LodResourceCache::IncrementRefCount<T>(original);
    }

    std::shared_ptr<LodResource<T>> Original() const { return *original_; }

protected:
    void DisposeResource(bool disposing) override {
        if (!isDisposed_) {
            isDisposed_ = true;
            auto slot = original_;
            Dispatcher::Add([slot] {
                auto wrapped = *slot;
                if (!wrapped) return;
                LodResourceCache::DecrementRefCount<T>(wrapped);
                if (LodResourceCache::HasResource<T>(wrapped->Name, wrapped->Lod)) return;
                wrapped->Dispose();
                slot->reset();
            });
        }
        LodResource<T>::DisposeResource(disposing);
    }

private:
    std::shared_ptr<std::shared_ptr<LodResource<T>>> original_;
    bool isDisposed_ = false;
};

} // namespace Morvane
