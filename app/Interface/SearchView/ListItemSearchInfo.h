#pragma once
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Noctilo {

class ListItemSearchInfoControl;

// The line under a search row's texts: altitude, then the rise and the set,
// the earlier of the two first, placed by borders at fixed steps.
class ListItemSearchInfo : public Interface::Control {
public:
    ListItemSearchInfoControl* _altitude = nullptr;
    ListItemSearchInfoControl* _rise = nullptr;
    ListItemSearchInfoControl* _set = nullptr;
    float _spacing12Hour = 80;
    float _spacing24Hour = 60;

    void SetValues(const std::string& altitude, std::optional<double> rise, std::optional<double> set,
                   const Astronomy::AstronomyTimeZoneInfo& zone);
    void SetInfoColor(const std::string& tag);
    bool IsActive() const;
    double RiseJD() const;
    double SetJD() const;
    void SetLeftBorder(float x);
    void SetRightBorder(float x);
    // The device shows 12-hour times; the device's setting unless a test sets it.
    static std::optional<bool> Is12HourOverride;
};

} // namespace Morvane::Noctilo
