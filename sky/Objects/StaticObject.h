#pragma once
#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky {

// An object fixed on the celestial sphere: no parallax, placed along the
// direction of its right ascension and declination at a display distance
// (fakeDistance, a scene scale). The vectors are computed once per change of
// ra, dec or distance, never per frame.
class StaticObject : public SkyObject {
public:
    StaticObject() = default;

    Vector3D GetDirection(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    using SkyObject::GetDirection;
    float GetRa(double jdUtc, INavigator& navigator, bool topocentric) override;
    float GetDec(double jdUtc, INavigator& navigator, bool topocentric) override;
    double TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) override;
    double GetAzimuth(double jdUtc, INavigator& navigator) override;
    double GetAltitude(double jdUtc, INavigator& navigator) override;
    double GetLongitude(double jdUtc, INavigator& navigator) override;
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;

    // Apparent magnitude.
    virtual float magnitude() const { return magnitude_; }
    virtual void magnitude(float value) { magnitude_ = value; }
    // Hours.
    virtual float ra() const { return ra_; }
    virtual void ra(float value);
    // Degrees.
    virtual float dec() const { return dec_; }
    virtual void dec(float value);
    // The catalogue distance; parsecs for stars.
    virtual float distance() const { return distance_; }
    virtual void distance(float value);
    virtual double fakeDistance() const { return 5e7; }
    virtual double targetFov() const { return 1; }

protected:
    // Places the object from the values its getters give.
    void Place();

private:
    float magnitude_ = 0;
    float ra_ = 0;
    float dec_ = 0;
    float distance_ = 1;
};

} // namespace Morvane::Sky
