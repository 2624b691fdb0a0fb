/*
 * Predicts a satellite's position and velocity from its mean elements. The constructor converts
 * the elements to radians and minutes, derives the mean motion and semi-major axis the theory
 * needs, and stores the coefficients that do not depend on time. Propagate then applies secular
 * drift and drag, lunar and solar terms for deep-space orbits, Kepler's equation and the
 * short-period corrections, in that order. Lengths stay in Earth radii until the final scaling to
 * km and km/s. Each stage checks its result before the next one divides by it or takes a root, and
 * a failure returns early with an error code.
 */
#include "astronomy/norad/Sgp4Orbit.h"

#include <cmath>

namespace Morvane::Astronomy::Norad {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDeg = kPi / 180.0;
constexpr double kX2o3 = 2.0 / 3.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kJd1950 = 2433281.5; // 1949-12-31 0h, the propagator's day count origin
} // namespace

double Sgp4Orbit::Gmst(double jdUt1) {
    double t = (jdUt1 - 2451545.0) / 36525.0;
    double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t + (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
    // One degree is 240 seconds of time, so at 2451545.0 the 67310.54841 seconds become about
    // 280.46 degrees.
    double angle = std::fmod(seconds * kDeg / 240.0, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

// Uses the recovered mean motion, so it differs slightly from ElementSet::PeriodMinutes, which
// uses the printed one.
double Sgp4Orbit::PeriodMinutes() const { return kTwoPi / no_; }

Sgp4Orbit::Sgp4Orbit(const ElementSet& elements, const GravityModel& gravity) : elements_(elements), gravity_(gravity) {
    const double xpdotp = kMinutesPerDay / kTwoPi;
    // Dividing by 1440 / (2 pi), about 229.18, turns 15 revolutions per day into about 0.06545
    // radians per minute.
    double noKozai = elements.MeanMotionRevPerDay() / xpdotp;
    bstar_ = elements.BStar();
    inclo_ = elements.InclinationDeg() * kDeg;
    nodeo_ = elements.RaanDeg() * kDeg;
    argpo_ = elements.ArgPerigeeDeg() * kDeg;
    mo_ = elements.MeanAnomalyDeg() * kDeg;
    ecco_ = elements.Eccentricity();

    // Recover the Brouwer mean motion from the Kozai one of the element set.
    const GravityModel& g = gravity_;
    double eccsq = ecco_ * ecco_;
    double omeosq = 1.0 - eccsq;
    double rteosq = std::sqrt(omeosq);
    cosio_ = std::cos(inclo_);
    double cosio2 = cosio_ * cosio_;
    // Kepler's third law gives a first semi-major axis in Earth radii; the next lines correct it
    // for J2 before the mean motion is rescaled.
    double ak = std::pow(g.xke / noKozai, kX2o3);
    double d1 = 0.75 * g.j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    no_ = noKozai / (1.0 + del);
    ao_ = std::pow(g.xke / no_, kX2o3);
    sinio_ = std::sin(inclo_);
    double po = ao_ * omeosq;
    double con42 = 1.0 - 5.0 * cosio2;
    // Works out to 3 cos^2 i - 1, the form Propagate uses when it rebuilds this for a perturbed
    // inclination.
    con41_ = -con42 - cosio2 - cosio2;
    double posq = po * po;
    double rp = ao_ * (1.0 - ecco_);
    double epoch = elements.EpochJd() - kJd1950;
    gsto_ = Gmst(epoch + kJd1950);

    // Atmosphere: the density function's s and (q0 - s)^4, lowered for low perigees.
    double ss = 78.0 / g.radiusEarthKm + 1.0;
    double qzms2t = std::pow((120.0 - 78.0) / g.radiusEarthKm, 4.0);
    simple_ = rp < 220.0 / g.radiusEarthKm + 1.0;
    double sfour = ss, qzms24 = qzms2t;
    double perige = (rp - 1.0) * g.radiusEarthKm;
    // The boundary value joins up at both ends: perigee - 78 is 78 km at 156 and 20 km at 98. A
    // perigee of 130 km gives 52 km, and 120 - 52 = 68 km goes into the fourth power.
    if (perige < 156.0) {
        sfour = perige < 98.0 ? 20.0 : perige - 78.0;
        qzms24 = std::pow((120.0 - sfour) / g.radiusEarthKm, 4.0);
        // Converted to Earth radii only now, because the line above needs it in km.
        sfour = sfour / g.radiusEarthKm + 1.0;
    }
    double pinvsq = 1.0 / posq;
    double tsi = 1.0 / (ao_ - sfour);
    eta_ = ao_ * ecco_ * tsi;
    double etasq = eta_ * eta_;
    double eeta = ecco_ * eta_;
    double psisq = std::fabs(1.0 - etasq);
    double coef = qzms24 * std::pow(tsi, 4.0);
    double coef1 = coef / std::pow(psisq, 3.5);
    double cc2 = coef1 * no_ *
                 (ao_ * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                  0.375 * g.j2 * tsi / psisq * con41_ * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1_ = bstar_ * cc2;
    // This term and xmcof_ divide by the eccentricity, so both are dropped for nearly circular
    // orbits.
    double cc3 = ecco_ > 1.0e-4 ? -2.0 * coef * tsi * g.j3oj2 * no_ * sinio_ / ecco_ : 0.0;
    x1mth2_ = 1.0 - cosio2;
    cc4_ = 2.0 * no_ * coef1 * ao_ * omeosq *
           (eta_ * (2.0 + 0.5 * etasq) + ecco_ * (0.5 + 2.0 * etasq) -
            g.j2 * tsi / (ao_ * psisq) *
                (-3.0 * con41_ * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo_)));
    cc5_ = 2.0 * coef1 * ao_ * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    double cosio4 = cosio2 * cosio2;
    double temp1 = 1.5 * g.j2 * pinvsq * no_;
    double temp2 = 0.5 * temp1 * g.j2 * pinvsq;
    double temp3 = -0.46875 * g.j4 * pinvsq * pinvsq * no_;
    mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ + 0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
               temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    double xhdot1 = -temp1 * cosio_;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio_;
    omgcof_ = bstar_ * cc3 * std::cos(argpo_);
    xmcof_ = ecco_ > 1.0e-4 ? -kX2o3 * coef * bstar_ / eeta : 0.0;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // Guard the division for retrograde equatorial orbits.
    double denom = std::fabs(cosio_ + 1.0) > 1.5e-12 ? 1.0 + cosio_ : 1.5e-12;
    xlcof_ = -0.25 * g.j3oj2 * sinio_ * (3.0 + 5.0 * cosio_) / denom;
    aycof_ = -0.5 * g.j3oj2 * sinio_;
    // delmo_ and sinmao_ hold the values at epoch; Propagate subtracts them so that these drag
    // corrections are zero at t = 0.
    delmo_ = std::pow(1.0 + eta_ * std::cos(mo_), 3.0);
    sinmao_ = std::sin(mo_);
    x7thm1_ = 7.0 * cosio2 - 1.0;

    // 225 minutes corresponds to 6.4 revolutions per day. Setting simple_ here, ahead of the test
    // below, leaves the higher drag coefficients at zero for deep-space orbits.
    if (kTwoPi / no_ >= 225.0) {
        deepSpace_ = true;
        simple_ = true;
        // The values are matched to Setup by position, so their order must follow its declaration.
        // The secular rates and gsto_ must be computed before this call.
        deep_.Init({epoch, ecco_, inclo_, nodeo_, argpo_, mo_, no_, mdot_, argpdot_, nodedot_, gsto_, g.xke});
    }
    if (!simple_) {
        double cc1sq = cc1_ * cc1_;
        // d2_ to d4_ feed the shrinking of the semi-major axis, and t3cof_ to t5cof_ the matching
        // advance in mean longitude.
        d2_ = 4.0 * ao_ * tsi * cc1sq;
        double temp = d2_ * tsi * cc1_ / 3.0;
        d3_ = (17.0 * ao_ + sfour) * temp;
        d4_ = 0.5 * temp * ao_ * tsi * (221.0 * ao_ + 31.0 * sfour) * cc1_;
        t3cof_ = d2_ + 2.0 * cc1sq;
        t4cof_ = 0.25 * (3.0 * d3_ + cc1_ * (12.0 * d2_ + 10.0 * cc1sq));
        t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * cc1_ * d3_ + 6.0 * d2_ * d2_ + 15.0 * cc1sq * (2.0 * d2_ + cc1sq));
    }
}

PropagationResult Sgp4Orbit::Propagate(double t) const {
    const GravityModel& g = gravity_;
    PropagationResult out;

    // Secular gravity and atmospheric drag.
    double xmdf = mo_ + mdot_ * t;
    double argpdf = argpo_ + argpdot_ * t;
    double nodedf = nodeo_ + nodedot_ * t;
    double t2 = t * t;
    MeanElements el{ecco_, inclo_, nodedf + nodecf_ * t2, argpdf, xmdf, no_};
    double tempa = 1.0 - cc1_ * t;
    double tempe = bstar_ * cc4_ * t;
    double templ = t2cof_ * t2;
    if (!simple_) {
        double delomg = omgcof_ * t;
        double delmtemp = 1.0 + eta_ * std::cos(xmdf);
        double delm = xmcof_ * (delmtemp * delmtemp * delmtemp - delmo_);
        double temp = delomg + delm;
        el.m = xmdf + temp;
        // What the mean anomaly gains the argument of perigee loses, so their sum is unchanged.
        el.argp = argpdf - temp;
        double t3 = t2 * t, t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        tempe = tempe + bstar_ * cc5_ * (std::sin(el.m) - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }
    if (deepSpace_) deep_.Secular(t, el);

    // Checked after the deep-space step, which may have changed the mean motion, and before the
    // division by it.
    if (el.n <= 0.0) {
        out.error = PropagationError::MeanMotion;
        return out;
    }
    double am = std::pow(g.xke / el.n, kX2o3) * tempa * tempa;
    // Recomputed from the decayed semi-major axis, so the two stay consistent.
    double nm = g.xke / std::pow(am, 1.5);
    double em = el.e - tempe;
    if (em >= 1.0 || em < -0.001) {
        out.error = PropagationError::MeanEccentricity;
        return out;
    }
    // Slightly negative values, down to -0.001, are accepted and raised to this floor together
    // with tiny positive ones.
    if (em < 1.0e-6) em = 1.0e-6;
    double mm = el.m + no_ * templ;
    // The mean longitude is summed before the angles are reduced; the mean anomaly is then
    // recovered from the reduced values, so the three still add up to it modulo 2 pi.
    double xlm = mm + el.argp + el.node;
    double nodem = std::fmod(el.node, kTwoPi);
    double argpm = std::fmod(el.argp, kTwoPi);
    xlm = std::fmod(xlm, kTwoPi);
    mm = std::fmod(xlm - argpm - nodem, kTwoPi);

    // Lunar-solar periodics.
    double ep = em, xincp = el.incl, argpp = argpm, nodep = nodem, mp = mm;
    double sinip = std::sin(xincp), cosip = std::cos(xincp);
    double aycof = aycof_, xlcof = xlcof_, con41 = con41_, x1mth2 = x1mth2_, x7thm1 = x7thm1_;
    if (deepSpace_) {
        deep_.Periodic(t, ep, xincp, nodep, argpp, mp);
        // A negative inclination is the same plane seen from the opposite node, so the node moves
        // by half a turn and the perigee turns back by as much.
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep += kPi;
            argpp -= kPi;
        }
        if (ep < 0.0 || ep > 1.0) {
            out.error = PropagationError::PerturbedEccentricity;
            return out;
        }
        // The periodic terms moved the inclination, so the factors built from it are recomputed
        // locally; the members stay as the constructor left them.
        sinip = std::sin(xincp);
        cosip = std::cos(xincp);
        aycof = -0.5 * g.j3oj2 * sinip;
        double denom = std::fabs(cosip + 1.0) > 1.5e-12 ? 1.0 + cosip : 1.5e-12;
        xlcof = -0.25 * g.j3oj2 * sinip * (3.0 + 5.0 * cosip) / denom;
        double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }

    // Long-period terms, then Kepler's equation in the modified elements.
    double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    double aynl = ep * std::sin(argpp) + temp * aycof;
    double xl = mp + argpp + nodep + temp * xlcof * axnl;
    double u = std::fmod(xl - nodep, kTwoPi);
    // The large tem5 only gets the loop started.
    double eo1 = u, tem5 = 9999.9, sineo1 = 0.0, coseo1 = 0.0;
    // Newton's method on the eccentric longitude, at most 10 passes. tem5 holds first the
    // derivative and then the step, which is limited to 0.95 radians so that a high eccentricity
    // cannot throw the estimate far off. Running out of passes is not reported; the last estimate
    // is used.
    for (int k = 1; std::fabs(tem5) >= 1.0e-12 && k <= 10; ++k) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 += tem5;
    }
    double ecose = axnl * coseo1 + aynl * sineo1;
    double esine = axnl * sineo1 - aynl * coseo1;
    double el2 = axnl * axnl + aynl * aynl;
    double pl = am * (1.0 - el2);
    // Must come before the roots of pl and 1 - el2 below.
    if (pl < 0.0) {
        out.error = PropagationError::SemiLatusRectum;
        return out;
    }

    // Short-period terms and the state vector.
    double rl = am * (1.0 - ecose);
    double rdotl = std::sqrt(am) * esine / rl;
    double rvdotl = std::sqrt(pl) / rl;
    double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    // atan2 keeps the quadrant, which the sine alone would lose.
    double su = std::atan2(sinu, cosu);
    double sin2u = (cosu + cosu) * sinu;
    double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    double temp1 = 0.5 * g.j2 * temp;
    double temp2 = temp1 * temp;
    double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su -= 0.25 * temp2 * x7thm1 * sin2u;
    double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
    double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / g.xke;
    double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / g.xke;

    double sinsu = std::sin(su), cossu = std::cos(su);
    double snod = std::sin(xnode), cnod = std::cos(xnode);
    double sini = std::sin(xinc), cosi = std::cos(xinc);
    double xmx = -snod * cosi, xmy = cnod * cosi;
    // (ux, uy, uz) is the unit vector towards the satellite and (vx, vy, vz) the one at right
    // angles to it in the orbital plane, along the motion.
    double ux = xmx * sinsu + cnod * cossu;
    double uy = xmy * sinsu + snod * cossu;
    double uz = sini * sinsu;
    double vx = xmx * cossu - cnod * sinsu;
    double vy = xmy * cossu - snod * sinsu;
    double vz = sini * cossu;
    // One Earth radius per time unit is about 7.905 km/s with the WGS-84 constants.
    double vkmpersec = g.radiusEarthKm * g.xke / 60.0;
    out.position = {mrt * ux * g.radiusEarthKm, mrt * uy * g.radiusEarthKm, mrt * uz * g.radiusEarthKm};
    out.velocity = {(mvt * ux + rvdot * vx) * vkmpersec, (mvt * uy + rvdot * vy) * vkmpersec,
                    (mvt * uz + rvdot * vz) * vkmpersec};
    // Closer to the centre than one equatorial radius. The state is already filled in, so callers
    // must look at the error and not at the vectors.
    if (mrt < 1.0) out.error = PropagationError::Decayed;
    return out;
}

} // namespace Morvane::Astronomy::Norad
