/*
 * Adds the pull of the Sun and Moon, and resonance with the Earth's rotation, to a satellite's
 * mean elements. Init must run first: it derives and caches everything that depends only on the
 * element set. Secular then applies the steady drift and integrates any resonance, while Periodic
 * adds the oscillating part. Both are const and work from the epoch each time, so times may be
 * asked for in any order.
 */
#include "astronomy/norad/DeepSpace.h"

#include <cmath>

namespace Morvane::Astronomy::Norad {

namespace {
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr double kPi = 3.14159265358979323846;
constexpr double kZes = 0.01675, kZel = 0.05490;         // solar and lunar eccentricities
constexpr double kZns = 1.19459e-5, kZnl = 1.5835218e-4; // their mean motions (rad/min)
constexpr double kRptim = 4.37526908801129966e-3;        // Earth rotation (rad/min)
constexpr double kLowInclination = 5.2359877e-2;         // 3 degrees
} // namespace

// Folds one body's geometry into amplitudes for eccentricity, inclination, mean anomaly, perigee
// and node, which Evaluate multiplies by its angle functions. It leaves m0 alone; Init sets that
// separately. z1 and z3 must arrive in their final, doubled form.
void DeepSpace::BodyTerms::Set(double s1, double s2, double s3, double s4, double s6, double s7, double z1, double z2,
                               double z3, double z11, double z12, double z13, double z21, double z22, double z23,
                               double z31, double z32, double z33, double emsq, double bodyEccentricity) {
    e2 = 2.0 * s1 * s6;
    e3 = 2.0 * s1 * s7;
    i2 = 2.0 * s2 * z12;
    i3 = 2.0 * s2 * (z13 - z11);
    l2 = -2.0 * s3 * z2;
    l3 = -2.0 * s3 * (z3 - z1);
    l4 = -2.0 * s3 * (-21.0 - 9.0 * emsq) * bodyEccentricity;
    gh2 = 2.0 * s4 * z32;
    gh3 = 2.0 * s4 * (z33 - z31);
    gh4 = -18.0 * s4 * bodyEccentricity;
    h2 = -2.0 * s2 * z22;
    h3 = -2.0 * s2 * (z23 - z21);
}

void DeepSpace::BodyTerms::Evaluate(double t, double n, double ecc, double out[5]) const {
    double zm = m0 + n * t;
    // First-order step from mean to true anomaly, enough for these small eccentricities.
    double zf = zm + 2.0 * ecc * std::sin(zm);
    double sinzf = std::sin(zf);
    // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms repeat twice per orbit
    // of the body. At zf = 0 f2 is -0.25, and at 90 degrees it is 0.25.
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * std::cos(zf);
    out[0] = e2 * f2 + e3 * f3;
    out[1] = i2 * f2 + i3 * f3;
    out[2] = l2 * f2 + l3 * f3 + l4 * sinzf;
    out[3] = gh2 * f2 + gh3 * f3 + gh4 * sinzf;
    out[4] = h2 * f2 + h3 * f3;
}

void DeepSpace::Init(const Setup& s) {
    // Kept because Secular needs the epoch angles and rates again on every call.
    s_ = s;
    const double c1ss = 2.9864797e-6, c1l = 4.7968065e-7;
    const double zsinis = 0.39785416, zcosis = 0.91744867, zcosgs = 0.1945905, zsings = -0.98088458;

    double em = s.ecco;
    double snodm = std::sin(s.nodeo), cnodm = std::cos(s.nodeo);
    double sinomm = std::sin(s.argpo), cosomm = std::cos(s.argpo);
    double sinim = std::sin(s.inclo), cosim = std::cos(s.inclo);
    double emsq = em * em, betasq = 1.0 - emsq, rtemsq = std::sqrt(betasq);

    // The Moon's node and orientation at epoch.
    double day = s.epoch + 18261.5;
    // The node, gam and both starting anomalies below are linear in the same day count, so they
    // must keep sharing it.
    double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    double stem = std::sin(xnodce), ctem = std::cos(xnodce);
    double zcosil = 0.91375164 - 0.03568096 * ctem;
    // The cosine stays between about 0.878 and 0.949, so this sine stays between about 0.31 and
    // 0.48 and the divisions by it below cannot hit zero.
    double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    double zsinhl = 0.089683511 * stem / zsinil;
    // The positive root is the right one, since zsinhl stays below 0.29 in size and the angle is
    // therefore well inside a quarter turn.
    double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = gam + std::atan2(zx, zy) - xnodce;
    double zcosgl = std::cos(zx), zsingl = std::sin(zx);

    double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
    double zcosh = cnodm, zsinh = snodm, cc = c1ss, xnoi = 1.0 / s.no;
    // First pass the Sun, second pass the Moon.
    for (int body = 0; body < 2; ++body) {
        // The a terms relate the body's orbit to the satellite's node and inclination, and the x
        // terms then turn them by the argument of perigee. The z sums are quadratic in these.
        double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        double a8 = zsing * zsini;
        double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        double a10 = zcosg * zsini;
        double a2 = cosim * a7 + sinim * a8;
        double a4 = cosim * a9 + sinim * a10;
        double a5 = -sinim * a7 + cosim * a8;
        double a6 = -sinim * a9 + cosim * a10;
        double x1 = a1 * cosomm + a2 * sinomm;
        double x2 = a3 * cosomm + a4 * sinomm;
        double x3 = -a1 * sinomm + a2 * cosomm;
        double x4 = -a3 * sinomm + a4 * cosomm;
        double x5 = a5 * sinomm, x6 = a6 * sinomm, x7 = a5 * cosomm, x8 = a6 * cosomm;
        double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
        double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
        double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
        double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * emsq;
        double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * emsq;
        double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * emsq;
        double z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
        double z12 = -6.0 * (a1 * a6 + a3 * a5) + emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
        double z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
        double z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
        double z22 = 6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
        double z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
        // Must follow the first z1 to z3 formulas and come before Set and the saved copies, which
        // all expect the doubled values.
        z1 = z1 + z1 + betasq * z31;
        z2 = z2 + z2 + betasq * z32;
        z3 = z3 + z3 + betasq * z33;
        // The strength grows as the satellite slows: half the mean motion doubles s3. s1 also
        // carries the eccentricity, so a circular orbit gets no eccentricity change from it.
        double s3 = cc * xnoi;
        double s2 = -0.5 * s3 / rtemsq;
        double s4 = s3 * rtemsq;
        double s1 = -15.0 * em * s4;
        double s5 = x1 * x3 + x2 * x4;
        double s6 = x2 * x3 + x1 * x4;
        double s7 = x2 * x4 - x1 * x3;
        BodyTerms& terms = body == 0 ? sun_ : moon_;
        terms.Set(s1, s2, s3, s4, s6, s7, z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33, emsq,
                  body == 0 ? kZes : kZel);
        // The loop's locals vanish after each pass, so the values needed for the secular rates are
        // saved here. The Sun's pass then loads the Moon's orientation and strength for the second
        // one, which is why the Sun has to go first.
        if (body == 0) {
            ss1_ = s1;
            ss2_ = s2;
            ss3_ = s3;
            ss4_ = s4;
            ss5_ = s5;
            sz1_ = z1;
            sz3_ = z3;
            sz11_ = z11;
            sz13_ = z13;
            sz21_ = z21;
            sz23_ = z23;
            sz31_ = z31;
            sz33_ = z33;
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            // Cosine and sine of the satellite's node measured from the Moon's, by the
            // angle-difference formulas.
            zcosh = zcoshl * cnodm + zsinhl * snodm;
            zsinh = snodm * zcoshl - cnodm * zsinhl;
            cc = c1l;
        } else {
            s1_ = s1;
            s2_ = s2;
            s3_ = s3;
            s4_ = s4;
            s5_ = s5;
            z1_ = z1;
            z3_ = z3;
            z11_ = z11;
            z13_ = z13;
            z21_ = z21;
            z23_ = z23;
            z31_ = z31;
            z33_ = z33;
        }
    }
    moon_.m0 = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    sun_.m0 = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    // Secular rates of the Sun and the Moon.
    double ses = ss1_ * kZns * ss5_;
    double sis = ss2_ * kZns * (sz11_ + sz13_);
    double sls = -kZns * ss3_ * (sz1_ + sz3_ - 14.0 - 6.0 * emsq);
    double sghs = ss4_ * kZns * (sz31_ + sz33_ - 6.0);
    double shs = -kZns * ss2_ * (sz21_ + sz23_);
    // The node rate is divided by the sine of the inclination, which would blow up near 0 or 180
    // degrees; at 1 degree it already multiplies by 57. Within 3 degrees of either the node term
    // is dropped, and the separate zero test avoids 0 / 0.
    bool nearEquatorial = s.inclo < kLowInclination || s.inclo > kPi - kLowInclination;
    if (nearEquatorial) shs = 0.0;
    if (sinim != 0.0) shs /= sinim;
    double sgs = sghs - cosim * shs;
    dedt_ = ses + s1_ * kZnl * s5_;
    didt_ = sis + s2_ * kZnl * (z11_ + z13_);
    dmdt_ = sls - kZnl * s3_ * (z1_ + z3_ - 14.0 - 6.0 * emsq);
    double sghl = s4_ * kZnl * (z31_ + z33_ - 6.0);
    double shll = -kZnl * s2_ * (z21_ + z23_);
    if (nearEquatorial) shll = 0.0;
    domdt_ = sgs + sghl;
    dnodt_ = shs;
    if (sinim != 0.0) {
        domdt_ -= cosim / sinim * shll;
        dnodt_ += shll / sinim;
    }
    // Has to come last, because the resonance drift xfact_ includes the rates just computed.
    InitResonance(s, em, emsq, sinim, cosim);
}

void DeepSpace::InitResonance(const Setup& s, double em, double emsq, double sinim, double cosim) {
    const double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
    const double root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9;
    const double root32 = 3.7393792e-7, root52 = 1.1428639e-7;
    double nm = s.no;
    // Clearing the flag first means that a second Init with a non-resonant orbit does not keep the
    // old mode.
    irez_ = 0;
    // In periods, mode 1 covers about 1200 to 1800 minutes, around one day. Mode 2 covers about
    // 680 to 761 minutes, around half a day, and only for eccentricities of 0.5 or more.
    if (nm < 0.0052359877 && nm > 0.0034906585) irez_ = 1;
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) irez_ = 2;
    if (irez_ == 0) return;

    double theta = std::fmod(s.gsto, kTwoPi);
    // Kepler's third law gives the inverse of the semi-major axis, so each further factor of aonv
    // below weakens a term with distance.
    double aonv = std::pow(nm / s.xke, 2.0 / 3.0);
    if (irez_ == 2) {
        double cosisq = cosim * cosim;
        double eoc = em * emsq;
        double g201 = -0.306 - (em - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g533, g521, g532;
        // The eccentricity fits are piecewise, with breaks at 0.65, 0.7 and 0.715 that differ by
        // term. At exactly 0.7, g520 takes the quadratic while g533, g521 and g532 take their
        // upper fits.
        if (em <= 0.65) {
            g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
            g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
            g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
            g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
            g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
            g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
        } else {
            g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
            g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
            g520 = em > 0.715 ? -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc
                              : 1464.74 - 4664.75 * em + 3763.64 * emsq;
        }
        if (em < 0.7) {
            g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
            g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
        } else {
            g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
            g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
        }
        double sini2 = sinim * sinim;
        // Inclination factors. At zero inclination f220 is 3 and the others vanish through sinim,
        // leaving d2201_ as the only half-day term.
        double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
        double f221 = 1.5 * sini2;
        double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
        double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
        double f441 = 35.0 * sini2 * f220;
        double f442 = 39.3750 * sini2 * sini2;
        double f522 = 9.84375 * sinim *
                      (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) + 0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
        double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                               6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
        double f542 = 29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
        double f543 = 29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
        // temp1 gains one factor of aonv per group, so the power matches the first digit in the
        // names: squared for d22, cubed for d32, up to the fifth for d52 and d54. Reordering the
        // groups would give the wrong powers.
        double temp1 = 3.0 * nm * nm * aonv * aonv;
        double temp = temp1 * root22;
        d2201_ = temp * f220 * g201;
        d2211_ = temp * f221 * g211;
        temp1 *= aonv;
        temp = temp1 * root32;
        d3210_ = temp * f321 * g310;
        d3222_ = temp * f322 * g322;
        temp1 *= aonv;
        temp = 2.0 * temp1 * root44;
        d4410_ = temp * f441 * g410;
        d4422_ = temp * f442 * g422;
        temp1 *= aonv;
        temp = temp1 * root52;
        d5220_ = temp * f522 * g520;
        d5232_ = temp * f523 * g532;
        temp = 2.0 * temp1 * root54;
        d5421_ = temp * f542 * g521;
        d5433_ = temp * f543 * g533;
        // The angle that resonates, at epoch. Secular undoes this same combination to recover the
        // mean anomaly, so the two must change together.
        xlamo_ = std::fmod(s.mo + s.nodeo + s.nodeo - theta - theta, kTwoPi);
        // s.no is taken out because Secular adds the current mean motion back when it forms xldot.
        xfact_ = s.mdot + dmdt_ + 2.0 * (s.nodedot + dnodt_ - kRptim) - s.no;
    } else {
        double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
        double g310 = 1.0 + 2.0 * emsq;
        double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
        double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
        double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
        double f330 = 1.0 + cosim;
        f330 = 1.875 * f330 * f330 * f330;
        // The local del1 is the factor shared by all three one-day terms, while the member del1_
        // is the finished first coefficient.
        double del1 = 3.0 * nm * nm * aonv * aonv;
        del2_ = 2.0 * del1 * f220 * g200 * q22;
        del3_ = 3.0 * del1 * f330 * g300 * q33 * aonv;
        del1_ = del1 * f311 * g310 * q31 * aonv;
        xlamo_ = std::fmod(s.mo + s.nodeo + s.argpo - theta, kTwoPi);
        xfact_ = s.mdot + (s.argpdot + s.nodedot) - kRptim + dmdt_ + domdt_ + dnodt_ - s.no;
    }
}

void DeepSpace::Secular(double t, MeanElements& el) const {
    const double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
    const double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898;
    const double stepp = 720.0, stepn = -720.0, step2 = 259200.0;

    double theta = std::fmod(s_.gsto + t * kRptim, kTwoPi);
    // The drift is added straight to the caller's elements, so el must hold values without it. For
    // a resonant orbit the node and perigee updated here are also used at the end to extract the
    // mean anomaly, and el.m is then replaced.
    el.e += dedt_ * t;
    el.incl += didt_ * t;
    el.argp += domdt_ * t;
    el.node += dnodt_ * t;
    el.m += dmdt_ * t;
    if (irez_ == 0) return;

    // Fixed 720-minute steps from epoch; restarting every call gives the
    // same sums as continuing a previous integration, and keeps this const.
    double atime = 0.0, xni = s_.no, xli = xlamo_;
    double delt = t > 0.0 ? stepp : stepn;
    double xndt, xldot, xnddt, ft;
    for (;;) {
        if (irez_ != 2) {
            xndt = del1_ * std::sin(xli - fasx2) + del2_ * std::sin(2.0 * (xli - fasx4)) +
                   del3_ * std::sin(3.0 * (xli - fasx6));
            xldot = xni + xfact_;
            xnddt = del1_ * std::cos(xli - fasx2) + 2.0 * del2_ * std::cos(2.0 * (xli - fasx4)) +
                    3.0 * del3_ * std::cos(3.0 * (xli - fasx6));
        } else {
            // The half-day terms also depend on the perigee, which is moved along to the time of
            // the current step.
            double xomi = s_.argpo + s_.argpdot * atime;
            double x2omi = xomi + xomi, x2li = xli + xli;
            xndt = d2201_ * std::sin(x2omi + xli - g22) + d2211_ * std::sin(xli - g22) +
                   d3210_ * std::sin(xomi + xli - g32) + d3222_ * std::sin(-xomi + xli - g32) +
                   d4410_ * std::sin(x2omi + x2li - g44) + d4422_ * std::sin(x2li - g44) +
                   d5220_ * std::sin(xomi + xli - g52) + d5232_ * std::sin(-xomi + xli - g52) +
                   d5421_ * std::sin(xomi + x2li - g54) + d5433_ * std::sin(-xomi + x2li - g54);
            xldot = xni + xfact_;
            // Derivative of xndt with respect to xli, so terms in 2 xli count double. The product
            // with xldot below turns it into a rate in time.
            xnddt = d2201_ * std::cos(x2omi + xli - g22) + d2211_ * std::cos(xli - g22) +
                    d3210_ * std::cos(xomi + xli - g32) + d3222_ * std::cos(-xomi + xli - g32) +
                    d5220_ * std::cos(xomi + xli - g52) + d5232_ * std::cos(-xomi + xli - g52) +
                    2.0 * (d4410_ * std::cos(x2omi + x2li - g44) + d4422_ * std::cos(x2li - g44) +
                           d5421_ * std::cos(xomi + x2li - g54) + d5433_ * std::cos(-xomi + x2li - g54));
        }
        xnddt *= xldot;
        // Stops within one step of t, after the derivatives at atime are known. For t = 1500 it
        // steps to 720 and 1440 and leaves ft = 60; for t = -1500 ft is -60, and for t = 720 one
        // full step leaves 0.
        if (std::fabs(t - atime) < stepp) {
            ft = t - atime;
            break;
        }
        // Second-order Taylor step; step2 is 720 * 720 / 2 and holds for either direction.
        xli += xldot * delt + xndt * step2;
        xni += xndt * delt + xnddt * step2;
        atime += delt;
    }
    el.n = xni + xndt * ft + xnddt * ft * ft * 0.5;
    double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
    // Solves the resonance angle for the mean anomaly, using the node, perigee and Earth angle at
    // t. The one-day angle contains the perigee and the half-day one does not.
    if (irez_ != 1) el.m = xl - 2.0 * el.node + 2.0 * theta;
    else el.m = xl - el.node - el.argp + theta;
}

// Adds the Sun's and Moon's oscillations to the elements in place. They are generally not zero at
// t = 0, because each body starts from its own anomaly at epoch.
void DeepSpace::Periodic(double t, double& ep, double& inclp, double& nodep, double& argpp, double& mp) const {
    double s[5], l[5];
    sun_.Evaluate(t, kZns, kZes, s);
    moon_.Evaluate(t, kZnl, kZel, l);
    double pe = s[0] + l[0], pinc = s[1] + l[1], pl = s[2] + l[2], pgh = s[3] + l[3], ph = s[4] + l[4];

    // The inclination is corrected before its sine and cosine are taken, so both branches work
    // with the new value.
    inclp += pinc;
    ep += pe;
    double sinip = std::sin(inclp), cosip = std::cos(inclp);
    // Direct corrections divide by the sine of the inclination, a factor of about 5 at this limit
    // of 0.2 rad and growing without bound below it.
    if (inclp >= 0.2) {
        ph /= sinip;
        pgh -= cosip * ph;
        argpp += pgh;
        nodep += ph;
        mp += pl;
    } else {
        // Lyddane's form near zero inclination.
        double sinop = std::sin(nodep), cosop = std::cos(nodep);
        // Corrects sin(i) sin(node) and sin(i) cos(node) instead of the node itself, since these
        // stay smooth as the inclination goes to zero.
        double alfdp = sinip * sinop + (ph * cosop + pinc * cosip * sinop);
        double betdp = sinip * cosop + (-ph * sinop + pinc * cosip * cosop);
        nodep = std::fmod(nodep, kTwoPi);
        double xls = mp + argpp + cosip * nodep;
        double dls = pl + pgh - pinc * nodep * sinip;
        xls += dls;
        double xnoh = nodep;
        nodep = std::atan2(alfdp, betdp);
        // atan2 returns a value within half a turn of zero, so it may land a full turn from the
        // old node. An old 6.2 and a new -0.08 differ by 6.28, and adding a turn gives about 6.20.
        if (std::fabs(xnoh - nodep) > kPi) nodep += nodep < xnoh ? kTwoPi : -kTwoPi;
        mp += pl;
        // The perigee takes what remains of the corrected sum xls, so it has to be computed after
        // both mp and nodep have their final values.
        argpp = xls - mp - cosip * nodep;
    }
}

} // namespace Morvane::Astronomy::Norad
