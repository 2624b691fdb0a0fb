/*
 * Puts one concrete class between the heading code and whichever sensor implementation is in use.
 * Calls pass straight through to the owned implementation, with no caching or locking added here.
 * The two constructors decide what is behind it: the platform's own plug-in or one handed in.
 */
#pragma once
#include <memory>

#include "starspotter/Sensors/IGyrocompassPlugin.h"

namespace Morvane::StarSpotter {

// The one door to the sensor plug-in; every member forwards to impl.
class GyrocompassPlugin {
public:
    GyrocompassPlugin();
    // Takes ownership. The forwarding members use impl without a null test, so the pointer handed
    // in must not be empty.
    explicit GyrocompassPlugin(std::unique_ptr<IGyrocompassPlugin> implementation) : impl(std::move(implementation)) {}

    bool IsGyroAvailable() { return impl->IsGyroAvailable(); }
    bool HasGameRotation() { return impl->HasGameRotation(); }
    bool IsMagneticAvailable() { return impl->IsMagneticAvailable(); }
    Vector3D Acceleration() { return impl->Acceleration(); }
    QuaternionD Rotation() { return impl->Rotation(); }
    Vector3D Magnetic() { return impl->Magnetic(); }
    Vector3D Gravity() { return impl->Gravity(); }
    float Heading() { return impl->Heading(); }
    float MagneticDeclination() { return impl->MagneticDeclination(); }
    Vector3D RotationRate() { return impl->RotationRate(); }
    int MagneticAccuracy() { return impl->MagneticAccuracy(); }
    double MagneticTime() { return impl->MagneticTime(); }
    double GyroTime() { return impl->GyroTime(); }
    void Resume() { impl->Resume(); }
    void Stop() { impl->Stop(); }
    void StartLocationManager() { impl->StartLocationManager(); }
    void StopLocationManager() { impl->StopLocationManager(); }
    void RefreshDeclination(float lon, float lat, float alt) { impl->RefreshDeclination(lon, lat, alt); }
    void ResetFilter() { impl->ResetFilter(); }
    // On Android this refreshes what MagneticTime, MagneticAccuracy and GyroTime return.
    void UpdateState() { impl->UpdateState(); }

    std::unique_ptr<IGyrocompassPlugin> impl;
};

} // namespace Morvane::StarSpotter
