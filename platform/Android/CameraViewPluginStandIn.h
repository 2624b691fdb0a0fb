#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Android/JavaClassRegistry.h"

namespace Engine::Android {

inline constexpr const char* kCameraViewPluginClass = "com.morvanetechnology.cameraviewplugin.CameraViewPlugin";

// "com.morvanetechnology.cameraviewplugin.CameraViewPlugin" without a camera
// view of the system's: it records every call with the types of its
// arguments, answers the range and actual-value queries from settable values,
// answers "Init" with "CameraViewPlugin_OnParamsReady" to the named object and
// "CaptureStillImage" with a still (colour bars, JPEG) in the cache folder,
// whose path it sends in "CameraViewPlugin_OnCaptureStillPicture". Main thread.
class CameraViewPluginStandIn {
public:
    struct Call {
        std::string method;
        std::vector<std::string> types; // "bool", "int", "long", "float", "string", ...
        JavaArgs args;
    };
    // -1 for a bound the camera does not offer, as the plug-in answers.
    struct Values {
        int32_t minIso = 50, maxIso = 3200;
        int64_t minExposure = 100'000, maxExposure = 30'000'000'000; // nanoseconds: 0.0001 s to 30 s
        float minFocus = 0, maxFocus = 10;
        int32_t actualIso = 0;      // 0 or less: none
        int64_t actualExposure = 0; // nanoseconds; 0 or less: none
        float actualFocus = -1;
    };

    static JavaClassStandIn Class();
    static std::vector<Call> Calls();
    // The calls of one method, in order.
    static std::vector<Call> Calls(const std::string& method);
    static void ClearCalls();
    static Values& values();
    // The stills written so far.
    static std::vector<std::string> Stills();
    // Default values, no calls, no stills.
    static void Reset();

    static std::string TypeName(const JavaValue& value);
};

} // namespace Engine::Android
