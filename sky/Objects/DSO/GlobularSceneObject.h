#pragma once
#include "sky/Objects/DSO/DeepSpaceModelSceneObject.h"

namespace Morvane::Sky {

// A globular cluster drawn as the point cloud of its concentration class.
class GlobularSceneObject : public DeepSpaceModelSceneObject {
public:
    static void RegisterComponentType();
    void LoadResources() override;
    bool HasModel() const { return hasRecord_; }

protected:
    void Step() override;

private:
    bool hasRecord_ = false;
};

} // namespace Morvane::Sky
