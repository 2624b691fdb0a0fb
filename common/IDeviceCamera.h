/*
 * Puts the device camera behind an interface. A permission request reports its result through a
 * callback, while IsAuthorizationGranted returns the answer directly.
 */
#pragma once
#include <functional>
#include <string>

namespace Morvane {

using AuthorizationGrantedCompletionHandler = std::function<void(bool granted)>;

class IDeviceCamera {
public:
    virtual ~IDeviceCamera() = default;
    virtual void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) = 0;
    virtual bool IsAuthorizationGranted() = 0;
    virtual float FieldOfView(const std::string& deviceName) = 0;
    virtual void TuneCamera(float duration, float iso, float bias) = 0;
};

} // namespace Morvane
