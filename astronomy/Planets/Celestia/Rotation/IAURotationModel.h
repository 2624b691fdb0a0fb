#pragma once
#include "astronomy/Planets/Celestia/Rotation/RotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Base of the IAU pole-and-meridian models: subclasses give the pole's right
// ascension and declination and the prime meridian angle (degrees) at d days
// from J2000.0. A flipped model turns the other way (retrograde W).
class IAURotationModel : public RotationModel {
public:
    static constexpr double IauSecularTermValidCenturies = 50.0;

    explicit IAURotationModel(double period) : _period(period) {}

    double Period() const override { return _period; }
    QuaternionD ComputeSpin(double t) override;
    virtual void Pole(double d, double& ra, double& dec) = 0;
    virtual double Meridian(double d) = 0;
    QuaternionD ComputeEquatorOrientation(double t) override;

    void SetFlipped(bool flipped) { _flipped = flipped; }
    bool Flipped() const { return _flipped; }
    static void ClampCenturies(double& t);

protected:
    // d / 36525 clamped to the span where the secular pole terms hold.
    static double SecularCenturies(double d) {
        double T = d / 36525.0;
        ClampCenturies(T);
        return T;
    }

    double _period;
    bool _flipped = false;
};

} // namespace Morvane::Astronomy::Planets::Celestia
