#pragma once
#include <memory>

#include "common/LocationService/Location.h"
#include "math/Cache.h"
#include "sky/Objects/INavigator.h"

namespace Morvane::Sky {

class LocationObserver;
class SolarObject;

// The observer's quantities at a date, from a place on a home body: where the
// body is, where the observer stands on it, local zenith and north. Each
// vector keeps the last date asked, so the many requests of one frame cost a
// field read; a change of the observer's place empties the caches. No locks:
// one navigator serves one thread (background work builds its own).
class PlanetNavigator : public INavigator {
public:
    using Location = LocationService::Location;
    using Vector3D = MathLib::Vector3D;
    using QuaternionD = MathLib::QuaternionD;

    // 2013-05-14 0h UTC, the date of the date-less forms until set.
    static constexpr double kInitialJD = 2456426.5;

    explicit PlanetNavigator(std::shared_ptr<LocationObserver> observer);
    PlanetNavigator(std::shared_ptr<SolarObject> homeBody, std::shared_ptr<const Location> location);
    // Shares the other's observer and takes its date; caches of its own.
    PlanetNavigator(const PlanetNavigator& other);
    PlanetNavigator(const PlanetNavigator& other, double jdUtc);
    PlanetNavigator& operator=(const PlanetNavigator&) = delete;
    ~PlanetNavigator() override;

    const std::shared_ptr<LocationObserver>& Observer() const { return observer_; }
    double JD() const { return jd_; }
    void JD(double value) { jd_ = value; }

    Vector3D Position(double jdUtc) override;
    Vector3D EllipsoidPosition(double jdUtc) override;
    Vector3D Center(double jdUtc) override;
    Vector3D Forward(double jdUtc) override;
    Vector3D Up(double jdUtc) override;
    QuaternionD LookRotation(double jdUtc) override;
    QuaternionD PlanetLocalRotation(double jdUtc) override;
    Vector3D NorthPolePosition(double jdUtc);

    Vector3D Position() { return Position(jd_); }
    Vector3D Center() { return Center(jd_); }
    Vector3D Forward() { return Forward(jd_); }
    Vector3D Up() { return Up(jd_); }
    QuaternionD LookRotation() { return LookRotation(jd_); }
    Vector3D NorthPolePosition() { return NorthPolePosition(jd_); }

    // Forgets every cached vector.
    void LocationChanged();

private:
    using VectorCache = MathLib::Cache<PlanetNavigator*, double, Vector3D>;

    void Subscribe();
    Vector3D Rotated(double jdUtc, const Vector3D& bodyFixed);

    std::shared_ptr<LocationObserver> observer_;
    double jd_ = kInitialJD;
    VectorCache centerCache_;
    VectorCache forwardCache_;
    VectorCache upCache_;
    VectorCache northPoleCache_;
    VectorCache positionCache_;
    VectorCache ellipsoidCache_;
    int subscription_ = 0;
};

} // namespace Morvane::Sky
