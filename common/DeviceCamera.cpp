/*
 * Connects camera questions to Android: permission goes through the shared permission gate, field
 * of view through a Java plug-in. DeviceCamera's constructor decides which implementation serves
 * the object.
 */
#include "common/DeviceCamera.h"

#include "common/AndroidPermissions.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Android/JavaClassRegistry.h"

namespace Morvane {

void AndroidDeviceCamera::RequestAuthorization(AuthorizationGrantedCompletionHandler completion) {
    // The answer to this very request, matched by its code.
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, AndroidPermissions::RequestCode::CAMERA,
                                           [completion](AndroidPermissions::Result r) {
                                               // The handler is captured by value, so it stays
                                               // valid after RequestAuthorization has returned. An
                                               // empty one is allowed; any result other than
                                               // Granted is reported as false.
                                               if (completion) completion(r == AndroidPermissions::Result::Granted);
                                           });
}

bool AndroidDeviceCamera::IsAuthorizationGranted() {
    return AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA);
}

float AndroidDeviceCamera::FieldOfView(const std::string& deviceName) {
    Engine::Android::AndroidJavaObject camera("com.morvanetechnology.plugin.Camera");
    return camera.Call<float>("FieldOfView", deviceName);
}

// The choice is made once per object, by looking up the plug-in class, and holds for its lifetime.
DeviceCamera::DeviceCamera() {
    // No camera plug-in on this platform.
    if (!Engine::Android::JavaClassRegistry::Find("com.morvanetechnology.plugin.Camera"))
        _impl = std::make_unique<DefaultDeviceCameraImpl>();
    else _impl = std::make_unique<AndroidDeviceCamera>();
}

} // namespace Morvane
