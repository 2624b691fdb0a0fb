/*
 * Separates the heading code from the source of its sensor data, so that the Android bridge,
 * constant answers or a test double can take the same place.
 */
#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::StarSpotter {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// Raw sensor readings as the fusion needs them; see GyrocompassPluginAndroid
// for the axis conventions.
class IGyrocompassPlugin {
public:
    // GyrocompassPlugin deletes its implementation through this base, so the destructor has to be
    // virtual.
    virtual ~IGyrocompassPlugin() = default;
    virtual bool IsGyroAvailable() = 0;
    virtual bool HasGameRotation() = 0;
    virtual bool IsMagneticAvailable() = 0;
    virtual Vector3D Acceleration() = 0;
    virtual QuaternionD Rotation() = 0;
    virtual Vector3D Magnetic() = 0;
    virtual Vector3D Gravity() = 0;
    virtual float Heading() = 0;
    virtual float MagneticDeclination() = 0;
    virtual Vector3D RotationRate() = 0;
    virtual int MagneticAccuracy() = 0;
    virtual double MagneticTime() = 0;
    virtual double GyroTime() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void StartLocationManager() = 0;
    virtual void StopLocationManager() = 0;
    virtual void RefreshDeclination(float userLongitude, float userLatitude, float userAltitude) = 0;
    virtual void ResetFilter() = 0;
    // An implementation may hold times and accuracy back until this call, as the Android one does.
    virtual void UpdateState() = 0;
};

} // namespace Morvane::StarSpotter
