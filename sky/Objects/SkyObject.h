#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Vector3D.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

class INavigator;
class ITrajectoryObject;
class IViewer;
class SolarObject;

// Degrees to add to an altitude at a Julian date for a navigator.
using RefractionCorrectionDelegate = std::function<double(double jdUtc, INavigator& navigator)>;

// Every object the sky can show. Positions are in the world frame (J2000
// ecliptic, left-handed, Earth radii); GetPosition with a navigator answers
// relative to the centre of the observer's home body. Dates are Julian dates
// (UTC). Angles in degrees, right ascension in hours. Main thread, or one
// thread per object set.
class SkyObject {
public:
    using Vector3D = MathLib::Vector3D;

    SkyObject() = default;
    virtual ~SkyObject();
    SkyObject(const SkyObject&) = delete;
    SkyObject& operator=(const SkyObject&) = delete;

    std::string name;
    // Before the shift to the home body (heliocentric for solar-system bodies).
    Vector3D RealPosition;
    // Home-centred, as last computed.
    Vector3D Position;
    Vector3D Direction;

    virtual std::int32_t id() const { return id_; }
    virtual void id(std::int32_t value) { id_ = value; }

    virtual Vector3D GetPosition(double jdUtc, const Vector3D& zeroPoint);
    virtual Vector3D GetPosition(double jdUtc, INavigator& navigator);
    // Unit vector from the point to the object.
    virtual Vector3D GetDirection(const Vector3D& from, double jdUtc, INavigator& navigator);
    virtual Vector3D GetDirection(const IViewer& viewer, double jdUtc, INavigator& navigator);
    virtual float GetRa(double jdUtc, INavigator& navigator, bool topocentric);
    virtual float GetDec(double jdUtc, INavigator& navigator, bool topocentric);
    virtual SkyObjectType type() const = 0;
    // Asteroids, dwarfs and comets.
    virtual bool IsElliptical() const;
    // The field of view the camera zooms to when it flies to the object.
    virtual double TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator);
    virtual std::shared_ptr<ITrajectoryObject> TrajectoryObject() const { return trajectoryObject_; }
    virtual std::shared_ptr<ITrajectoryObject> CreateUsualTrajectoryObject();
    virtual std::shared_ptr<ITrajectoryObject> CreateRelativeTrajectoryObject(std::shared_ptr<INavigator> navigator);
    // In [0, 360): 0 north, 90 east.
    virtual double GetAzimuth(double jdUtc, INavigator& navigator);
    virtual double GetAltitude(double jdUtc, INavigator& navigator);
    virtual double GetCorrectedAltitude(double jdUtc, INavigator& navigator);
    // Planet-fixed longitude of the point under the object, (-180, 180].
    virtual double GetLongitude(double jdUtc, INavigator& navigator);
    // sun: the Sun's object for phase-dependent magnitudes, may be none.
    virtual double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) = 0;
    virtual double GetRiseSetCorrection(double jdUtc, INavigator& navigator);

    void SetTrajectoryObject(bool usual, std::shared_ptr<INavigator> navigator);
    void ResetTrajectoryObject();

    static bool AreObjectsEqual(const SkyObject* a, const SkyObject* b);
    bool IsEqualTo(const SkyObject* other) const;

    // The Julian date at which the altitude crosses valueToCross (degrees)
    // upwards (sign +1) or downwards (sign -1) within [fromJD, toJD], to
    // accuracy days; 0 when there is none.
    double GetCrossTime(INavigator& navigator, double valueToCross, int sign, double fromJD, double toJD,
                        double accuracy);
    double GetCrossTime(INavigator& navigator, double valueToCross, int sign, double fromJD, double toJD,
                        const RefractionCorrectionDelegate& correction, double accuracy);
    // Scan steps of the crossing search: baseInterval / (50 * 8^k).
    static std::vector<double> MinimizationIntervals(double baseInterval, std::optional<double> accuracy = {});

protected:
    // Wrapped into [0, 360), an exact multiple of 360 giving 0.
    static double WrapAzimuth(double degrees);

private:
    std::int32_t id_ = 0;
    std::shared_ptr<ITrajectoryObject> trajectoryObject_;
};

using SkyObjectPtr = std::shared_ptr<SkyObject>;

} // namespace Morvane::Sky
