/*
 * Declares the Android service, which adds permission handling and a Java plug-in handle to the
 * shared base behaviour.
 */
#pragma once
#include "common/LocationService/BaseLocationService.h"
#include "platform/Android/AndroidJavaObject.h"

namespace Morvane::LocationService {

// Positions from the app's location plug-in.
class AndroidLocationService : public BaseLocationService {
public:
    // Looked up by name at run time, so it must match the Java class exactly.
    static constexpr const char* kPluginClass = "com.morvanetechnology.location.LocationPlugin";

    AndroidLocationService();
    ~AndroidLocationService() override;

    bool IsAvailable() override;
    bool IsLocationServiceAllowed() override;
    // Follows the permission check, with no separate user setting.
    bool IsLocationServiceEnabledByUser() override { return IsLocationServiceAllowed(); }
    bool RequestLocation(bool userRequest) override;
    void RequestPermission() override;
    void Start() override;
    void Stop() override;
    bool Update() override;

private:
    void OnPermissionResult(int permissionCode, int resultCode);

    Engine::Android::AndroidJavaObject locationInstance;
    // Subscription id, 0 while no permission answer is awaited.
    int permissionSubscription_ = 0;
};

} // namespace Morvane::LocationService
