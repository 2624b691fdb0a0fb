#pragma once
#include "platform/Android/JavaClassRegistry.h"

namespace Engine::Android {

// "com.morvanetechnology.gyrocompass.SensorPlugin" over the simulated device:
// one plug-in per process, its sensor-state object refreshed in place after
// every sample while the sensors run.
JavaClassStandIn SensorPluginStandIn();
inline constexpr const char* kSensorPluginClass = "com.morvanetechnology.gyrocompass.SensorPlugin";

// The sensor manager behind getSystemService("sensor"): getDefaultSensor(2)
// (the magnetometer) is non-null when the simulated device has one.
JavaValue::Object SensorManagerStandIn();

} // namespace Engine::Android
