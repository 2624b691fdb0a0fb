#pragma once
#include "sky/Objects/Constellations/IConstellationView.h"

#include <functional>
#include <memory>

namespace Morvane::Noctilo {

class InfoState;

// The app's one info-state record as the sky library's layers read it. It asks
// its source for the record at every call, so it never outlives the record it
// reads; without one it answers the resting sky view. Main thread only.
class SkyInfoState : public Sky::IConstellationInfoState {
public:
    using Source = std::function<const InfoState*()>;
    explicit SkyInfoState(Source source);

    std::shared_ptr<Sky::SkyObject> SkyObject() const override;
    std::shared_ptr<Sky::SkyObject> PrevSkyObject() const override;
    float Fade() const override;
    bool IsInfoMode() const override;
    bool IsAnimating() const override;
    float AnimationAlpha(const Sky::SkyObject* object, double jdUtc) const override;
    double ScreenGap() const override;

private:
    const InfoState* Record() const;

    Source source_;
};

} // namespace Morvane::Noctilo
