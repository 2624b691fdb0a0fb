#pragma once
#include <functional>
#include <string>

#include "astronomy/AstroDate.h"
#include "common/Interface/Controls/TimePickView.h"
#include "sky/SkyParams.h"

namespace Morvane::Noctilo {

using DrumMode = Interface::TimePickView::DrumMode;

// Reply id ("ButtonOk", "ButtonCancel", ...) and the parameters as left by the drums.
using DateTimeAlertCompletion = std::function<void(const std::string& reply, const Sky::SkyParams& params)>;

// The date-and-time alert as its callers see it: show the drums over a range,
// answer once through the completion. Looked up in the service registry.
class IDateTimeAlert {
public:
    virtual ~IDateTimeAlert() = default;
    virtual void SetTime(const Sky::SkyParams& params, const Astronomy::AstroDate& lower,
                         const Astronomy::AstroDate& upper, DrumMode mode, DateTimeAlertCompletion completion) = 0;
};

} // namespace Morvane::Noctilo
