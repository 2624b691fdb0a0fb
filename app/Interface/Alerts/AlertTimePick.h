#pragma once
#include <optional>

#include "astronomy/AstroDate.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/TimePickView.h"
#include "sky/SkyParams.h"

namespace Morvane::Interface {
class ButtonDisabled;
}

namespace Morvane::Noctilo::Alerts {

// The custom-time alert: drums over an optional range, a reset to now and an
// OK button that only accepts a settled moment strictly inside the range.
// Every date of the alert is read in the zone of the parameters it was given.
// Main thread only.
class AlertTimePick : public Interface::Alerts::Alert {
public:
    Interface::TimePickView* timePickView = nullptr;
    Interface::ButtonDisabled* timeResetButton = nullptr;
    Interface::Control* buttonOkSubstrate = nullptr;

    void Awake() override;
    void Update() override;

    Sky::SkyParams JDTimePick();
    void JDTimePick(const Sky::SkyParams& value);
    Interface::TimePickView::DrumMode Mode() const;
    void Mode(Interface::TimePickView::DrumMode mode);
    void SetTimeLimits(const std::optional<Astronomy::AstroDate>& minDate,
                       const std::optional<Astronomy::AstroDate>& maxDate);
    void SetAlertText();
    void ButtonOkActive(bool isActive);
    bool IsButtonOkActive() const { return okActive_; }
    void CheckTimeLimits();
    void ResetTime();

    // Strictly inside: a moment equal to a limit is refused.
    static bool InsideLimits(const Astronomy::AstroDate& picked, const Astronomy::AstroDate& minDate,
                             const Astronomy::AstroDate& maxDate) {
        return minDate < picked && picked < maxDate;
    }

private:
    bool DrumsUnsettled() const;
    Astronomy::AstroDate PickedDate() const;
    // Real now; a stand-in clock for tests.
    double RealNowJd() const;

    Sky::SkyParams _params;
    Astronomy::AstroDate _lastValidDate;
    std::optional<Astronomy::AstroDate> _minDate, _maxDate;
    bool okActive_ = true;
};

} // namespace Morvane::Noctilo::Alerts
