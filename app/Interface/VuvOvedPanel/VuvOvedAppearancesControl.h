#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;
class VuvOvedAppearanceControl;

// The row of a day's events, one appearance control each, spread over the
// width with equal gaps and half gaps at the ends; the azimuths fade with the
// card's animation. Main thread.
class VuvOvedAppearancesControl : public Interface::Control {
public:
    std::vector<Engine::Ref<VuvOvedAppearanceControl>> _vuvOvedAppearanceControls;
    float _startAlpha = 0;
    float _targetAlpha = 1;

    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, double jdUtc, IVuvOvedProvider& provider,
                  bool shortFormat);
    void LayoutControl(float width);
    void AnimateAlpha(float progress, bool isForwardAnimation);

    static void RegisterComponentType();

private:
    int shown_ = 0;
};

} // namespace Morvane::Noctilo::VuvOved
