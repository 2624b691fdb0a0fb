/*
 * Adds a list of owned children to a single-asset resource. Dispose and Finalize of the base both
 * arrive in DisposeResource, which runs this level's step once, guarded by a flag of its own, and
 * then the base's, so the asset reference is dropped after the children are done.
 */
#pragma once
#include <exception>
#include <memory>
#include <vector>

#include "common/LOD/LodResource.h"

namespace Morvane {

// A resource that owns others (a material its textures). Disposing it
// disposes the children in order; its finalizing release leaves them to
// their own.
template <class T>
class LodComplexResource : public LodResource<T> {
public:
    LodComplexResource(std::shared_ptr<T> asset, std::string name, std::optional<std::int32_t> lod,
                       std::vector<std::shared_ptr<ILodResource>> children)
        : LodResource<T>(std::move(asset), std::move(name), lod), children_(std::move(children)) {}

    const std::vector<std::shared_ptr<ILodResource>>& children() const { return children_; }

protected:
    void DisposeResource(bool disposing) override {
        if (!isDisposed_) {
            isDisposed_ = true;
            std::exception_ptr failure;
            if (disposing) {
                for (auto& child : children_) {
                    if (!child) continue;
                    try {
                        child->Dispose();
                    } catch (...) {
                        // Stops at the first child that throws and keeps the exception, so the
                        // base step still clears Asset before the failure goes on to the caller.
                        failure = std::current_exception();
                        break;
                    }
                }
            }
            LodResource<T>::DisposeResource(disposing);
            if (failure) std::rethrow_exception(failure);
            return;
        }
        LodResource<T>::DisposeResource(disposing);
    }

private:
    std::vector<std::shared_ptr<ILodResource>> children_;
    bool isDisposed_ = false;
};

} // namespace Morvane
