#pragma once
#include <optional>

#include "platform/Core/Geometry/Matrix4x4.h"
#include "starspotter/Sensors/Gyrocompass/ARKitManager.h"
#include "starspotter/Sensors/Gyrocompass/CalibrationData.h"
#include "starspotter/Sensors/Gyrocompass/GyroCompassRotation.h"
#include "starspotter/Sensors/Gyrocompass/HeadingCorrection.h"
#include "starspotter/Sensors/Gyrocompass/RotationStabilization.h"

namespace Morvane::StarSpotter {

// The one pointing front: every reader of the device attitude asks here. It
// drives the gyro-compass fusion and, when an AR source delivers, turns that
// source's attitude toward the compass with its own correction, calibration
// and stabiliser. This system has no AR source, so every answer comes from
// the fusion. The fusion is open (GyroCompass) for the calibration alert and
// the sensor diagnostics. Main thread only.
class ARGyroCompass {
public:
    using Q = MathLib::QuaternionD;

    void Start();
    void Stop();
    void Resume();
    void Reset();
    void ResetARData();
    // Degrees, degrees, metres; spotterOn: the sensor mode; realityOn: the
    // camera picture; cameraFOV: the sky camera's vertical field in degrees.
    void Update(double userLongitude, double userLatitude, double userAltitude, bool spotterOn, bool realityOn,
                float cameraFOV);

    Q OutputRotation() const;
    bool Ready() const;
    float Heading() const;
    Q UniversalOutput();
    std::optional<float> CameraFOV() const;
    std::optional<Engine::Matrix4x4> ProjectionMatrix() const;
    std::optional<float> UserCalibrationDelta() const;
    bool IsCalibrating() const;

    bool ARSupported();
    void ARSupported(bool supported) { arSupported_ = supported; }
    bool AROn() const { return arOn_; }
    void AROn(bool on);

    void CalibrationOnMove(float azimuthShift);
    void CalibrationOnEnd();
    void ResetUserCalibration();
    void RestoreUserCalibration() { gyroCompass_.RestoreUserCalibration(); }

    void ARAdditionalSetup(Engine::SceneObject* arCamera, Engine::SceneObject* arRoot) {
        arkit_.AdditionalSetup(arCamera, arRoot);
    }
    int ARFrameReceivedAdd(Event<>::Handler handler) { return arkit_.FrameReceived.Subscribe(std::move(handler)); }
    void ARFrameReceivedRemove(int id) { arkit_.FrameReceived.Unsubscribe(id); }
    std::optional<ARCameraConfiguration> GetCurrentARCameraConfiguration() const { return std::nullopt; }
    std::optional<ARCameraConfiguration> SetHighestResolutionARCameraConfiguration() { return std::nullopt; }
    bool SetARCameraConfiguration(const ARCameraConfiguration&) { return false; }
    bool IsARHighResolutionImageCaptureAvailable() const { return false; }
    void CaptureARHighResolutionImage() {}

    GyroCompassRotation& GyroCompass() { return gyroCompass_; }
    const GyroCompassRotation& GyroCompass() const { return gyroCompass_; }
    ARKitManager& ARKit() { return arkit_; }
    const CalibrationData& ARCalibration() const { return calibration_; }
    const HeadingCorrection& ARHeadingCorrection() const { return headingCorr_; }
    const RotationStabilization& ARStabilization() const { return stabilization_; }

private:
    // AR on and its source delivering.
    bool ArActive() const { return arOn_ && Ready(); }

    ARKitManager arkit_;
    GyroCompassRotation gyroCompass_;
    CalibrationData calibration_;
    HeadingCorrection headingCorr_;
    RotationStabilization stabilization_;
    Q arRotation_ = Q::identity();
    Q output_ = Q::identity();
    std::optional<bool> arSupported_;
    bool arOn_ = false;
};

} // namespace Morvane::StarSpotter
