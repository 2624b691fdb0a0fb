#pragma once
#include <memory>
#include <vector>

#include "common/LOD/LodComplexResource.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Rendering/Material.h"

namespace Morvane {

// A material and the texture resources on it. Releasing it releases the
// textures and lets the material go, unless the material is the caller's.
class LodMaterial : public LodComplexResource<Engine::Material> {
public:
    LodMaterial(std::shared_ptr<Engine::Material> material, std::string name, std::optional<std::int32_t> lod,
                std::vector<std::shared_ptr<ILodResource>> children, bool doNotDestroyMaterial)
        : LodComplexResource(std::move(material), std::move(name), lod, std::move(children)),
          _doNotDestroyMaterial(doNotDestroyMaterial) {}

    const bool _doNotDestroyMaterial;

protected:
    void DisposeResource(bool disposing) override {
        if (!isDisposed_) {
            isDisposed_ = true;
            // The last reference goes in a later turn, on the main thread.
            if (!_doNotDestroyMaterial && Asset) Dispatcher::Add([material = Asset] { (void)material; });
        }
        LodComplexResource::DisposeResource(disposing);
    }

private:
    bool isDisposed_ = false;
};

} // namespace Morvane
