#pragma once
#include <optional>

#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/DSO/DeepSpaceModelSceneObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"

namespace Morvane::Sky {

// A galaxy drawn as the point cloud of its morphological class, dimmer seen
// edge-on. Without a usable catalogue record it stays a point, as a picture
// without its textures would.
class GalaxySceneObject : public DeepSpaceModelSceneObject {
public:
    static void RegisterComponentType();
    void LoadResources() override;

    const std::optional<DSOGalaxyInfo>& Info() const { return info_; }
    bool HasModel() const { return type_.has_value(); }
    // b x c x 0.1 for a unit direction d and the model's turned up and right axes.
    static float BrightnessCorrection(GalaxyType type, const Engine::Vector3& d, const Engine::Vector3& up,
                                      const Engine::Vector3& right);

protected:
    void SetUp() override;
    void Step() override;

private:
    std::optional<DSOGalaxyInfo> info_;
    std::optional<GalaxyType> type_;
};

} // namespace Morvane::Sky
