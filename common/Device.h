#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/Utils/Event.h"
#include "common/Utils/VersionNumber.h"

namespace Morvane {

// What the rest of the system asks about the device it runs on.
class Device {
public:
    static Event<>& OnQualityChanged();
    static int DynamicQuality();
    static void DynamicQuality(int value);
    static int Quality();

    static std::string Model();
    static std::string Name();
    static bool IsAtLeast(const std::string& model);
    static VersionNumber OSVersion();
    static std::string PlatformName();
    static bool IsPortrait();
    static float Aspect();
    static bool IsInSplitMode() { return false; }
    static bool Is12HourFormat();
    static std::optional<int> GetAndroidSDKInt();
    static std::string GetVersionString();
    static std::string GetDeviceDescription();
    static std::string ToString();

    // Screen density and the shapes derived from it.
    static float dpi();
    static void ResetDPI();
    static bool IsSquare();
    static bool IsTablet();

    // The interface pixel scale of a type (0 small, 1 big). The registry's
    // pixel-scale service plugs itself in here; until then the unrounded
    // scales are used.
    static float PixelScale(int type);
    static void SetPixelScaleSource(std::function<float(int)> source);

    // The quality level the iOS rules give a model name.
    static int QualityForModel(const std::string& model);
    // The iOS density rule: the fixed table, then the custom prefixes, then
    // the engine's dpi.
    static float IOSDpiForModel(const std::string& model, float engineDpi);
    static std::map<std::string, int>& CustomIOSDPIs();

    // Extra lines for the device report, set by the main screen.
    static std::function<std::string()>& GetDeviceAdditionalDescription();
    // The installation's viewer id for the report; set by the account service.
    static std::function<std::string()>& ViewerIdSource();

    static void ResetForTests();
};

namespace NoctiloPro {
class MeasurementUtils {
public:
    static bool IsImperial();
    static bool IsFahrenheit() { return IsImperial(); }
};
} // namespace NoctiloPro

} // namespace Morvane
