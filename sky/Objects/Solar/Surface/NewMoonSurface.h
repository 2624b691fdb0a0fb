#pragma once
#include "sky/Objects/Solar/Surface/NewSolidSurface.h"

namespace Morvane::Sky {

// The Moon lit through the gradient strip, with the Earth's shadow as its
// occluder shadow while it is not being enlarged.
class NewMoonSurface : public NewSolidSurface {
public:
    static void RegisterComponentType();
    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void UpdateMaterial() override;
};

} // namespace Morvane::Sky
