#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Morvane {

// Anything the loader hands out that can be released.
class ILodResource {
public:
    virtual ~ILodResource() = default;
    virtual void Dispose() = 0;
};

// One engine asset the level-of-detail loader produced, with the name and LOD
// it was asked under. Released once: by Dispose, or by its finalizing release
// when the last reference goes (make resources with MakeLodResource so the
// latter happens). The release itself only posts work to the main thread, so
// it may run on any thread; Asset is null at once.
template <class T>
class LodResource : public ILodResource {
public:
    LodResource(std::shared_ptr<T> asset, std::string name, std::optional<std::int32_t> lod)
        : Asset(std::move(asset)), Name(std::move(name)), Lod(lod) {}

    std::shared_ptr<T> Asset;
    std::string Name;
    std::optional<std::int32_t> Lod;
    bool isDisposed = false;

    void Dispose() override {
        if (released_) return;
        released_ = true;
        DisposeResource(true);
    }
    // The release of a resource nobody disposed; runs from the deleter.
    void Finalize() {
        if (released_) return;
        released_ = true;
        DisposeResource(false);
    }

protected:
    // Each level runs its own step the first time and then the base's.
    virtual void DisposeResource(bool /*disposing*/) {
        if (isDisposed) return;
        Asset = nullptr;
        isDisposed = true;
    }

private:
    bool released_ = false;
};

// A resource whose loss of its last reference runs its finalizing release.
template <class R, class... A>
std::shared_ptr<R> MakeLodResource(A&&... args) {
    return std::shared_ptr<R>(new R(std::forward<A>(args)...), [](R* r) {
        r->Finalize();
        delete r;
    });
}

} // namespace Morvane
