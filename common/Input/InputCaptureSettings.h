#pragma once

namespace Morvane::InputCapture {

// Developer settings of the input-capture tool: a fixed clock format, place and
// date to record and replay under.
struct InputCaptureSettings {
    bool Is12HourFormat = true;
    bool IsCustomDeviceLocation = false;
    double CustomLocationLatitude = 40.7141;
    double CustomLocationLongitude = -74.0063;
    double CustomLocationAltitude = 4;
    bool IsCustomDate = false;
    int CustomYear = 1;
    int CustomMonth = 1;
    int CustomDay = 1;

    // New settings whose custom date is today's date in the device's zone.
    static InputCaptureSettings Create();
};

} // namespace Morvane::InputCapture
