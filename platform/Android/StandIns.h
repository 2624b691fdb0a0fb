#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Android/JavaClassRegistry.h"
#include "platform/Android/NativeLibrary.h"

namespace Engine::Android {

// The Linux stand-ins for the Java classes and native libraries the app calls.
std::vector<std::pair<std::string, JavaClassStandIn>> BuiltInStandIns();
// Keyed "library::entry".
std::vector<std::pair<std::string, NativeLibrary::Entry>> BuiltInNativeEntries();

// The class whose static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "org.noctilo.player.NoctiloPlayer";

// The install-referrer plug-in and the callback interface it answers through.
inline constexpr const char* kInstallReferrerPluginClass =
    "com.morvanetechnology.installreferrerplugin.InstallReferrerPlugin";
inline constexpr const char* kInstallReferrerCallbackInterface =
    "com.morvanetechnology.installreferrerplugin.InstallReferrerPluginCallback";

} // namespace Engine::Android
