#pragma once
#include <map>
#include <utility>

#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace Morvane::Sky {

// The 3D form of planets, moons and small bodies: turned as the object is
// turned, sized to the camera's surface radius, and loading its surfaces every
// frame while visible. Jupiter's and Saturn's globes are flattened at the
// poles; rings keep their own shape.
class SolarBody : public BaseBody {
public:
    static const std::map<std::pair<SkyObjectType, std::int32_t>, float>& PolarToEquatorialRadiusRation();
    static void RegisterComponentType();

    void Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> info, std::string tag) override;
    void Update() override;
    void UpdateScale() override;
    void UpdateTransformation() override;
    void SurfaceAdded(BaseSurface& surface) override;
};

} // namespace Morvane::Sky
