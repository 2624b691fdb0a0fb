/*
 * Binds the default facade to the Android implementation, whose constructor calls into Java.
 */
#include "starspotter/Sensors/GyrocompassPlugin.h"

#include "starspotter/Sensors/GyrocompassPluginAndroid.h"

namespace Morvane::StarSpotter {

GyrocompassPlugin::GyrocompassPlugin() : impl(std::make_unique<GyrocompassPluginAndroid>()) {}

} // namespace Morvane::StarSpotter
