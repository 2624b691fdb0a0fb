#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"

namespace Morvane::Sky {

// The 3D form of a star: fully opaque from the start, its corona and
// prominences coloured by spectral type (temperature, K); it keeps its own
// colours through style changes.
class BaseStarBody : public SolarBody {
public:
    struct ColorSettings {
        Engine::Vector3 detailColor;
        Engine::Vector3 detail2Color;
        Engine::Vector3 activityColor;
        Engine::Color coronaColor;
        Engine::Color prominenceColor;
    };

    std::int32_t spectralType = 6000;
    ColorSettings colorSettings;

    static void RegisterComponentType();
    // The row of a spectral type; one not listed takes the last row.
    static ColorSettings GetColorSettings(std::int32_t type);

    void Init(std::shared_ptr<SolarObject> object, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> info, std::string tag) override;
    void ColorModeChanged() override {}
    // A glow surface added later by the surface queue takes the spectral colours too.
    void SurfaceAdded(BaseSurface& surface) override;
    void SpectralTypeUpdated();
};

} // namespace Morvane::Sky
