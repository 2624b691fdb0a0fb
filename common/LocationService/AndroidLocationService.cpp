/*
 * Drives a Java location plug-in and reports its fixes through the base class events. The
 * constructor fetches the plug-in instance for the current activity; later calls test that handle
 * first, so without a plug-in the service counts as unavailable. Permission results arrive through
 * a subscription held from the request until the first answer.
 */
#include "common/LocationService/AndroidLocationService.h"

#include "common/AndroidPermissions.h"
#include "common/Device.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/StandIns.h"

namespace Morvane::LocationService {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

AndroidLocationService::AndroidLocationService() {
    auto activity = AndroidJavaClass(Engine::Android::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    locationInstance = AndroidJavaClass(kPluginClass).CallStatic<AndroidJavaObject>("getInstance", activity);
}

// The callback captures this object, so the subscription must not outlive it.
AndroidLocationService::~AndroidLocationService() {
    if (permissionSubscription_) AndroidPermissions::OnPermissionResult().Unsubscribe(permissionSubscription_);
}

bool AndroidLocationService::IsAvailable() {
    return locationInstance && locationInstance.Call<bool>("IsLocationAvailable");
}

bool AndroidLocationService::IsLocationServiceAllowed() {
    return IsAvailable() && (AndroidPermissions::HasPermissions(AndroidPermissions::LOCATION_FINE) ||
                             AndroidPermissions::HasPermissions(AndroidPermissions::LOCATION_COARSE));
}

// Asks only on the user's own action. Below API level 23 permissions are granted at install, so
// there is no dialog to show; an unknown level is treated as new enough.
bool AndroidLocationService::RequestLocation(bool userRequest) {
    if (!userRequest) return false;
    auto sdk = Device::GetAndroidSDKInt();
    if (sdk && *sdk < 23) return false;
    RequestPermission();
    return true;
}

void AndroidLocationService::RequestPermission() {
    if (IsLocationServiceAllowed()) return;
    // An id of 0 means not subscribed, so repeated requests share one subscription.
    if (!permissionSubscription_)
        permissionSubscription_ =
            AndroidPermissions::OnPermissionResult().Subscribe([this](int code, AndroidPermissions::Result result) {
                OnPermissionResult(code, static_cast<int>(result));
            });
    AndroidPermissions::RequestPermissions(AndroidPermissions::LOCATION_FINE,
                                           AndroidPermissions::RequestCode::LOCATION_FINE);
}

void AndroidLocationService::OnPermissionResult(int permissionCode, int resultCode) {
    if (permissionSubscription_) {
        AndroidPermissions::OnPermissionResult().Unsubscribe(permissionSubscription_);
        permissionSubscription_ = 0;
    }
    bool locationCode = permissionCode == static_cast<int>(AndroidPermissions::RequestCode::LOCATION_COARSE) ||
                        permissionCode == static_cast<int>(AndroidPermissions::RequestCode::LOCATION_FINE);
    // A cancelled dialog is not reported as a denial. The permission is checked afresh because a
    // coarse grant is enough even though the fine one was requested.
    if (locationCode && resultCode != static_cast<int>(AndroidPermissions::Result::UserCancelled) &&
        !IsLocationServiceAllowed())
        Error(LocationError::PermissionDenied);
}

void AndroidLocationService::Start() {
    if (locationInstance) locationInstance.Call("Start", 10.0f);
    BaseLocationService::Start();
}

void AndroidLocationService::Stop() {
    if (locationInstance) locationInstance.Call("Stop");
    BaseLocationService::Stop();
}

bool AndroidLocationService::Update() {
    // No fix yet counts towards the time-out too, so a receiver that never
    // answers (indoors, switched off) is reported instead of waited for.
    if (!locationInstance || !locationInstance.Call<bool>("HasLocation")) return false;
    auto fix = std::make_shared<const Location>(locationInstance.Call<double>("GetLatitude"),
                                                locationInstance.Call<double>("GetLongitude"),
                                                locationInstance.Call<double>("GetAltitude"), Location::Type::GPS);
    // Taken before the next line replaces it, otherwise the new fix would be compared with itself.
    LocationPtr previous = currentLocation;
    CurrentLocation(fix);
    // The first fix has no predecessor, so updating goes on until two successive fixes lie less
    // than 1000 apart by Location::Distance.
    if (previous && Location::Distance(*previous, *fix) < 1000) Stop();
    return false;
}

} // namespace Morvane::LocationService
