#pragma once
#include "astronomy/norad/DeepSpace.h"
#include "astronomy/norad/ElementSet.h"
#include "astronomy/norad/GravityModel.h"
#include "math/Vector3D.h"

namespace Morvane::Astronomy::Norad {

// Why a propagation failed; the numbers are the customary SGP4 codes.
enum class PropagationError {
    None = 0,
    MeanEccentricity = 1, // mean eccentricity outside [-0.001, 1)
    MeanMotion = 2,       // mean motion not positive
    PerturbedEccentricity = 3,
    SemiLatusRectum = 4, // negative semi-latus rectum
    Decayed = 6,         // inside the Earth
};

// State in the true-equator, mean-equinox frame of date (TEME).
struct PropagationResult {
    MathLib::Vector3D position; // km
    MathLib::Vector3D velocity; // km/s
    PropagationError error = PropagationError::None;
    bool Ok() const { return error == PropagationError::None; }
};

// SGP4 (near Earth) and SDP4 (period of 225 minutes or more) in the improved
// mode of the 2006 revision. Immutable after construction, so one orbit may be
// propagated from several threads.
class Sgp4Orbit {
public:
    Sgp4Orbit(const ElementSet& elements, const GravityModel& gravity = GravityModel::Wgs84());

    // State a number of minutes after the element set's epoch. A failed step
    // still carries the position and velocity of its last stage (zeros when
    // it stopped before any position existed).
    PropagationResult Propagate(double minutesSinceEpoch) const;
    PropagationResult PropagateToJd(double jdUtc) const { return Propagate((jdUtc - EpochJd()) * 1440.0); }

    const ElementSet& Elements() const { return elements_; }
    const GravityModel& Gravity() const { return gravity_; }
    double EpochJd() const { return elements_.EpochJd(); }
    bool IsDeepSpace() const { return deepSpace_; }
    double Eccentricity() const { return ecco_; }
    double InclinationRad() const { return inclo_; }
    // Brouwer mean motion (radians per minute), period and semi-major axis from it.
    double MeanMotion() const { return no_; }
    double PeriodMinutes() const;
    double SemiMajorAxisKm() const { return ao_ * gravity_.radiusEarthKm; }
    // Greenwich mean sidereal angle at epoch (radians).
    double GstAtEpoch() const { return gsto_; }

    // Greenwich mean sidereal angle (IAU 1982) of a UT1 Julian date, radians in [0, 2 pi).
    static double Gmst(double jdUt1);

private:
    void InitNearEarth();

    ElementSet elements_;
    GravityModel gravity_;
    bool deepSpace_ = false;
    bool simple_ = false; // perigee below 220 km: drop the higher drag terms

    // Elements in radians and radians per minute.
    double ecco_, inclo_, nodeo_, argpo_, mo_, no_, bstar_;
    double ao_, cosio_, sinio_, con41_, x1mth2_, x7thm1_, eta_;
    double cc1_ = 0, cc4_ = 0, cc5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0;
    double delmo_ = 0, sinmao_ = 0, omgcof_ = 0, xmcof_ = 0, nodecf_ = 0;
    double t2cof_ = 0, t3cof_ = 0, t4cof_ = 0, t5cof_ = 0, xlcof_ = 0, aycof_ = 0;
    double mdot_ = 0, argpdot_ = 0, nodedot_ = 0;
    double gsto_ = 0;
    DeepSpace deep_;
};

} // namespace Morvane::Astronomy::Norad
