#pragma once
#include "sky/Objects/Stars/StarsScript.h"

namespace Morvane::Noctilo {

// The app's star field: an additional buffer b sizes, fades and limits its stars
// like ordinary buffer b - usualBuffers + 1, and an appended star is sized by
// its magnitude index x 0.5.
class NoctiloStarsScript : public Sky::StarsScript {
public:
    static float MagnitudeScale(const Sky::StarEntry& star);
    float RadiusScale(int bufferIndex, float magnitude, float scale) override;
    void SetStarParameters(float magnitude, float scale) override;
    void AddStar(const Sky::StarEntry& star) override;
    using StarsScript::AddStar;
    static void RegisterComponentType();

private:
    int Follows(int bufferIndex) const {
        return bufferIndex < usualBuffers ? bufferIndex : bufferIndex - usualBuffers + 1;
    }
};

} // namespace Morvane::Noctilo
