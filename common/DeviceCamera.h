/*
 * Offers one camera interface with two implementations behind it, one for Android's plug-in and
 * one for platforms lacking it. DeviceCamera picks one on construction and forwards each call to
 * it, so callers need not know which is in place.
 */
#pragma once
#include "common/IDeviceCamera.h"

#include <memory>
#include <string>

namespace Morvane {

// Over the Android camera plug-in and the permission gate.
class AndroidDeviceCamera : public IDeviceCamera {
public:
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override;
    bool IsAuthorizationGranted() override;
    float FieldOfView(const std::string& deviceName) override;
    // Tuning values are accepted and ignored, here as in the default implementation.
    void TuneCamera(float, float, float) override {}
};

// Where there is no camera plug-in: no camera, field of view 0.
class DefaultDeviceCameraImpl : public IDeviceCamera {
public:
    // Answers with false before returning, so callers must be ready for the handler to run inside
    // their own call.
    void RequestAuthorization(AuthorizationGrantedCompletionHandler completion) override {
        if (completion) completion(IsAuthorizationGranted());
    }
    bool IsAuthorizationGranted() override { return false; }
    float FieldOfView(const std::string&) override { return 0; }
    void TuneCamera(float, float, float) override {}
};

class DeviceCamera : public IDeviceCamera {
public:
    DeviceCamera();
    void RequestAuthorization(AuthorizationGrantedCompletionHandler c) override {
        _impl->RequestAuthorization(std::move(c));
    }
    bool IsAuthorizationGranted() override { return _impl->IsAuthorizationGranted(); }
    float FieldOfView(const std::string& d) override { return _impl->FieldOfView(d); }
    void TuneCamera(float a, float b, float c) override { _impl->TuneCamera(a, b, c); }

private:
    // Set by the constructor in both branches, which is why the forwarding methods use it without
    // a null check.
    std::unique_ptr<IDeviceCamera> _impl;
};

} // namespace Morvane
