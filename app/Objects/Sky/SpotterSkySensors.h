#pragma once
#include "app/Objects/Sky/ISkySensors.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>

namespace Morvane::StarSpotter {
class ARGyroCompass;
class RealityPlane;
class SpotterSwitcher;
} // namespace Morvane::StarSpotter

namespace Morvane::Noctilo {

// The sky camera's view of the device-pointing services: the sensor-mode
// switch, the gyro-compass front and the camera picture, any of which may be
// missing (then sensor mode reads as off). The device rotation is the front's
// output carried into the sky by the observer's frame. Main thread only; the
// services outlive it.
class SkyViewerScript;

class SpotterSkySensors : public ISkySensors {
public:
    SpotterSkySensors(StarSpotter::SpotterSwitcher* switcher, StarSpotter::ARGyroCompass* front,
                      StarSpotter::RealityPlane* picture, std::function<MathLib::QuaternionD()> navigatorLook);
    ~SpotterSkySensors() override;
    SpotterSkySensors(const SpotterSkySensors&) = delete;
    SpotterSkySensors& operator=(const SpotterSkySensors&) = delete;

    // The services from the registry, handed to the camera with its hand-over
    // on every switch of sensor mode; none when the switch or the front is missing.
    static std::unique_ptr<SpotterSkySensors> Attach(SkyViewerScript& viewer,
                                                     std::function<MathLib::QuaternionD()> navigatorLook);
    // Whether the device can point the view at all.
    bool Available() const;
    // Starts the fusion when the device can point.
    void Start();
    // One fusion step for the frame: the place (degrees, metres) and the camera's field.
    void Step(double longitude, double latitude, double altitude, float cameraFov);

    bool On() const override;
    bool Ready() const override;
    std::optional<MathLib::QuaternionD> GyroRotation() override;
    std::optional<float> CameraFOV() const override;
    bool PictureOpened() const override;
    float PictureFieldOfView() const override;
    void CalibrationOnMove(double azimuthShiftDegrees) override;
    void CalibrationOnEnd() override;

private:
    StarSpotter::SpotterSwitcher* switcher_;
    StarSpotter::ARGyroCompass* front_;
    StarSpotter::RealityPlane* Picture() const;

    mutable Engine::Ref<StarSpotter::RealityPlane> picture_;
    std::function<MathLib::QuaternionD()> navigatorLook_;
    Engine::Ref<SkyViewerScript> viewer_;
    int subscription_ = 0;
};

} // namespace Morvane::Noctilo
