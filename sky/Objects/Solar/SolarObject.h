#pragma once
#include "math/QuaternionD.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky::Data {
class SkyObject;
}

namespace Morvane::Sky {

// A body of the solar system: the Sun, planets, moons, small bodies,
// missions. Its motion is a list of orbit segments, each a body model read
// through a position cache. Once per frame UpdatePositions fills the cached
// positions for one date; readers at that same date get them without
// touching the models. Lengths in Earth radii, angles in radians unless a
// name says degrees, dates UTC Julian dates unless named TDB. Main thread;
// background work builds its own objects (SolarConstructor::Detached).
class SolarObject : public SkyObject {
public:
    enum class ModelType { None = -1, Default = 0, Custom = 1 };

    static constexpr double MaxCometTailDistance = 23481.065876628472; // 1 AU in Earth radii
    // Light time per AU, days.
    static constexpr double LightTimePerAu = 0.005775518331436995;

    // radiusKm in kilometres.
    SolarObject(std::int32_t id, SkyObjectType type, std::string name, std::shared_ptr<SolarOrbit> orbit,
                double radiusKm, bool isMoon);
    ~SolarObject() override;

    bool IsSelectable = true;
    bool HasMissions = false;
    ModelType ObjectModelType = ModelType::Default;
    float currentRadiusScale = 1;
    bool canBeShown = true;
    double Albedo = 0;
    bool IsMoon = false;
    // Date of the cached positions; 0 when none.
    double CachedJd = 0;
    // Mean radius, Earth radii.
    double Radius = 0;

    // --- the sky object's operations
    Vector3D GetPosition(double jdUtc, const Vector3D& zeroPoint) override;
    Vector3D GetPosition(double jdUtc, INavigator& navigator) override;
    using SkyObject::GetDirection;
    Vector3D GetDirection(const IViewer& viewer, double jdUtc, INavigator& navigator) override;
    SkyObjectType type() const override { return type_; }
    double TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    std::shared_ptr<ITrajectoryObject> TrajectoryObject() const override;
    std::shared_ptr<ITrajectoryObject> CreateUsualTrajectoryObject() override;
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;
    // Half the apparent size, degrees.
    double GetRiseSetCorrection(double jdUtc, INavigator& navigator) override;

    // --- what a solar body adds
    // The folder word of the body's meshes and textures; null for none.
    virtual const char* TypeIdentifier() const { return nullptr; }
    double AngularSize(double jdUtc, INavigator& navigator);
    virtual bool CheckInEarthShadow(double jdUtc, INavigator& navigator, SkyObject* sun);
    virtual bool CheckIntervalInEarthShadow(double fromJd, double toJd, INavigator& navigator, SkyObject* sun);
    // Refraction at the upper limb, degrees.
    virtual double GetRefractionCorrection(double jdUtc, INavigator& navigator);
    virtual void UpdatePosition(double jdUtc, INavigator& navigator);
    virtual void UpdateRealPosition(double jdUtc, INavigator& navigator);
    const std::vector<std::shared_ptr<SolarOrbit>>& Orbits() const { return orbits_; }
    virtual void Orbits(std::vector<std::shared_ptr<SolarOrbit>> orbits);
    // The segment whose span holds the model's time (CalculationTime). A clock
    // date given instead is about a minute off, which shows only at a span's edge.
    virtual std::shared_ptr<SolarOrbit> OrbitByJd(double jdTdb);
    // The body model's time for a clock date: TDB.
    virtual double CalculationTime(double jdUtc) const;
    virtual Vector3D HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdTdb);

    // Takes the record's name and a new radius in km; forgets the cached positions and the trajectory.
    void UpdateData(const Data::SkyObject* record, double radiusKm);
    void ResetCachedOrbit() { currentOrbit_.reset(); }
    Vector3D HeliocentricEclipticPosition(double jdTdb);
    Vector3D EclipticPosition(double jdTdb);
    Vector3D LocalPosition(double jdUtc);
    // Fills the cached positions for the date; the viewer (may be none) adds the direction.
    void UpdatePositions(double jdUtc, INavigator& navigator, const IViewer* viewer);
    double LightSpeedTimeCorrection(double jdUtc, INavigator& navigator);
    MathLib::QuaternionD LocalRotation(double jdUtc);
    MathLib::QuaternionD LocalRotation(double jdUtc, INavigator& navigator);
    MathLib::QuaternionD GetSpin(double jdUtc, INavigator& navigator);
    MathLib::QuaternionD EquatorialRotation(double jdUtc);
    MathLib::QuaternionD RotationEquatorialToVSOP(double jdUtc);
    // These read the segment and its model at the clock's date as given, a
    // minute off the model's time: that shows only at a segment's edge.
    std::shared_ptr<SolarObject> Parent(double jdUtc);
    std::string ParentName(double jdUtc);
    std::vector<std::shared_ptr<SolarObject>> AllParents() const;
    double Period(double jdUtc);    // days
    double OrbitSize(double jdUtc); // Earth radii
    double SpinPeriod(double jdUtc);
    double GlobalPeriod(double jdUtc);

    double CosChi(SkyObject& sun, double jdUtc, INavigator& navigator);
    static double IlluminatedFraction(double angle);
    double Illumination(SkyObject& sun, double jdUtc, INavigator& navigator);
    double PhaseAngle(SkyObject& sun, double jdUtc, INavigator& navigator);
    double UnsignedPhaseAngle(SkyObject& sun, double jdUtc, INavigator& navigator);
    double PhaseAngleAtTransitTime(SkyObject& sun, double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone,
                                   INavigator& navigator);
    double Elongation(double jdUtc, INavigator& navigator);
    bool HasLandingMission(const SkyObject* skyObject, double jdUtc);
    double SurfaceRadiusAtMaximalZoom() const;
    float FakeSizeProgress() const { return fakeSizeProgress_; }
    void FakeSizeProgress(float value);
    // Near-plane distance and far-minus-near range for drawing the body; unchanged here.
    std::pair<double, double> GetLocalNearFar(double jdUtc, const IViewer* viewer, double nearPlane, double farMNear,
                                              bool withNeighbors);

    // The Sun of the sky: id 0 among the planet kinds.
    bool IsSun() const { return type() == SkyObjectType::Planet && id() == 0; }

protected:
    SkyObjectType type_;

private:
    // Geometry of the Earth-shadow test at a date.
    struct ShadowGeometry {
        Vector3D body, apex;
        double halfAngle = 0;
    };
    ShadowGeometry Shadow(double jdUtc, INavigator& navigator);
    double DayAngle(const ShadowGeometry& g) const;
    double ConeAngle(const ShadowGeometry& g) const;
    MathLib::QuaternionD LocalRotationAt(const SolarOrbit& orbit, double jdTdb);

    float fakeSizeProgress_ = 0;
    Vector3D cachedViewerPosition_;
    bool cachedSimulateLightSpeed_ = false;
    std::vector<std::shared_ptr<SolarOrbit>> orbits_;
    std::shared_ptr<SolarOrbit> currentOrbit_;
    mutable std::shared_ptr<ITrajectoryObject> usualTrajectory_;
};

using SolarObjectPtr = std::shared_ptr<SolarObject>;

} // namespace Morvane::Sky
