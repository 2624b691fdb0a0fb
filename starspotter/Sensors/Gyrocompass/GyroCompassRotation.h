#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "starspotter/Sensors/Gyrocompass/CalibrationData.h"
#include "starspotter/Sensors/Gyrocompass/HeadingCorrection.h"
#include "starspotter/Sensors/Gyrocompass/RotationStabilization.h"
#include "starspotter/Sensors/GyrocompassPlugin.h"

namespace Morvane::StarSpotter {

enum class AccuracyType { Undefined = -1, Unreliable = 0, Low = 1, Medium = 2, High = 3 };

// One device attitude from the gyroscope (smooth, drifting in yaw) and the
// compass (absolute, noisy): the stabilised gyroscope attitude turned about
// the vertical by a slowly adapting correction toward the compass heading.
class GyroCompassRotation {
public:
    using Q = QuaternionD;
    std::function<void(bool)> CompassRequest;
    // Makes the plug-in on the first Start; tests hand in their own.
    std::function<std::unique_ptr<GyrocompassPlugin>()> PluginFactory;

    void Start();
    void Stop();
    void Reset();
    void Update(double userLongitude, double userLatitude, double userAltitude, bool spotterOn, bool realityOn,
                float cameraFOV);
    void CheckCompass();
    void TurnCompass(bool on);

    Q OutputRotation() const { return RotateByScreen(output); }
    float Heading() const;
    std::pair<float, float> RawHeading() const { return rawHeading; }
    bool Ready() const;
    int Accuracy() const;
    float RotationRate() const;
    bool IsCompassEnabled() const;
    bool IsGyroAvailable() const { return plugin && plugin->IsGyroAvailable(); }
    bool IsCompassAvailable() const { return plugin && plugin->IsMagneticAvailable(); }
    bool IsGyroCompassAvailable() const { return IsGyroAvailable() || IsCompassAvailable(); }
    bool HasGameRotation() const { return plugin && plugin->HasGameRotation(); }
    double GyroTime() const { return plugin ? plugin->GyroTime() : 0.0; }
    double MagneticTime() const { return plugin ? plugin->MagneticTime() : 0.0; }
    Vector3D Magnetic() const { return plugin ? plugin->Magnetic() : Vector3D(); }
    Vector3D Gravity() const { return plugin ? plugin->Gravity() : Vector3D(); }
    Vector3D Acceleration() const { return plugin ? plugin->Acceleration() : Vector3D(); }
    float MagneticDeclination() const { return plugin ? plugin->MagneticDeclination() : 0.0f; }
    // The gyroscope attitude in scene axes, before stabilisation.
    Q GyroRotation() const;
    // Writes compass and answers true for a usable gravity and field.
    bool CompassRotation(const Vector3D& g);

    void CalibrationOnMove(float azimuthShift);
    void CalibrationOnEnd();
    std::optional<float> UserCalibrationDelta() const { return calibration.UserCalibrationDelta(); }
    bool IsCalibrating() const { return calibration.IsCalibrating(); }
    void ResetUserCalibration();
    void RestoreUserCalibration() { userCalibrationToRestore = userCalibrationOnStop; }

    static Q RotateByScreen(const Q& q);
    static double AngleByScreen();
    static float Heading(const Q& q);

    // State, open to the diagnostics and tests.
    std::unique_ptr<GyrocompassPlugin> plugin;
    Q output = Q::identity();
    Vector3D location{0, -3.4028234663852886e38, 0};
    std::pair<float, float> rawHeading{0.0f, 0.0f};
    Q gyro = Q::identity();
    Q compass = Q::identity();
    Q _compassCache = Q::identity();
    HeadingCorrection headingCorr;
    CalibrationData calibration;
    std::optional<double> userCalibrationOnStop;
    std::optional<double> userCalibrationToRestore;
    RotationStabilization stabilization;
};

} // namespace Morvane::StarSpotter
