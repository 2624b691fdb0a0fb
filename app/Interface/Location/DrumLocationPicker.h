#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/LocationService/Location.h"

namespace Morvane::Interface::Alerts {
class TextDrum;
}

namespace Morvane::Interface {

// Eight drums for a place that is not a city: latitude degrees, minutes,
// seconds and N/S, longitude degrees, minutes, seconds and W/E. Drum indices
// scroll without bound and are read modulo each drum's period; the place they
// give is a bare User position in whole seconds. Main thread only.
class DrumLocationPicker : public Control {
public:
    Alerts::TextDrum* LatDeg = nullptr;
    Alerts::TextDrum* LatMin = nullptr;
    Alerts::TextDrum* LatSec = nullptr;
    Alerts::TextDrum* LatNS = nullptr;
    Alerts::TextDrum* LongDeg = nullptr;
    Alerts::TextDrum* LongMin = nullptr;
    Alerts::TextDrum* LongSec = nullptr;
    Alerts::TextDrum* LongWE = nullptr;

    void Awake() override;

    LocationService::Location CurrentLocation() const;
    void CurrentLocation(const LocationService::Location& value);
    void Stop();
    // At 180 degrees of longitude the minutes and seconds go to the nearest whole 60.
    void CheckBadLocation();

    static std::string LatDegText(int i);
    static std::string MinSecText(int i);
    static std::string LongDegText(int i);
    static std::string NorthSouthText(int i);
    static std::string WestEastText(int i);
};

} // namespace Morvane::Interface
