#pragma once
#include "sky/Objects/Solar/Surface/BaseBody.h"

namespace Morvane::Sky {

// The point form: sized to the camera's surface radius, touching its node only
// when that radius changes; comets keep the scale their point surface sets.
class PointBody : public BaseBody {
public:
    static void RegisterComponentType();
    void UpdateScale() override;
    // Points share the sky's colour of objects unless the body has its own.
    std::string DefaultMainColorTag() const override { return "object"; }

private:
    double cachedScale_ = 0;
};

} // namespace Morvane::Sky
