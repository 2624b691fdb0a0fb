#pragma once
#include <map>
#include <string>

namespace Morvane {

// Facts about the device that layout sizes rest on.
class Device {
public:
    // The screen's dpi, 160 when the screen reports 0; computed once until ResetDPI.
    static float dpi();
    static void ResetDPI();
    // The shorter side is more than 0.8 of the longer.
    static bool IsSquare();
    // The shorter side exceeds 4.7 inches.
    static bool IsTablet();
    // Device model to dpi, from the remote configuration; consulted only on
    // Apple devices, kept here for the configuration's sake.
    static std::map<std::string, int> CustomIOSDPIs();
    static void CustomIOSDPIs(std::map<std::string, int> table);
};

} // namespace Morvane
