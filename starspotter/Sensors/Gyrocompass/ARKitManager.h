#pragma once
#include <optional>
#include <string>

#include "common/Utils/Event.h"
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::StarSpotter {

// One camera mode an AR tracking source can run in.
struct ARCameraConfiguration {
    int width = 0, height = 0;
    int framerate = 0;
};

// The seat of an AR attitude source. This system has no tracking framework:
// nothing fills the pose or raises FrameReceived, so Ready never holds and the
// pointing front stays on the gyro-compass fusion. Main thread only.
class ARKitManager {
public:
    using Q = MathLib::QuaternionD;

    void Start() {}
    void Stop();
    bool Ready() const { return frameCount > 1; }
    // Degrees; none without a usable projection.
    std::optional<float> VerticalFOV() const;
    bool IsSupported() const { return false; }
    bool IsHighResolutionImageCaptureAvailable() const { return false; }
    bool SetCameraConfiguration(const ARCameraConfiguration&) { return false; }
    std::optional<ARCameraConfiguration> GetCurrentCameraConfiguration() const { return std::nullopt; }
    std::optional<ARCameraConfiguration> SetHighestResolutionCameraConfiguration() { return std::nullopt; }
    void CaptureHighResolutionImage() {}
    // Keeps both only when both are there.
    void AdditionalSetup(Engine::SceneObject* arCamera, Engine::SceneObject* arRoot);

    static Q QuaternionFromMatrix(const Engine::Matrix4x4& m);
    static Q GetRotation(Engine::Matrix4x4 m) { return QuaternionFromMatrix(m); }
    static double AngleByScreen();
    // The major number of an OS text such as "Android OS 13.1 / API-33"; 0 when absent.
    static int MajorOSVersion(const std::string& operatingSystem);

    Engine::Matrix4x4 projectionMatrix;
    Q rotation = Q::identity();
    // The AR attitude in the fusion's axes.
    Q universalRotation = Q::identity();
    int rotationScreenAngle = 0; // degrees
    long frameCount = 0;
    Event<> FrameReceived;

    Engine::Transform* arCameraTransform() const { return arCamera_ ? arCamera_->transform() : nullptr; }
    Engine::SceneObject* arRootSceneObject() const { return arRoot_.get(); }

private:
    Engine::Ref<Engine::SceneObject> arCamera_;
    Engine::Ref<Engine::SceneObject> arRoot_;
};

} // namespace Morvane::StarSpotter
