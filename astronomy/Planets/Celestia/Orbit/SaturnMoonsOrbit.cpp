/*
 * Computes positions of nine moons of Saturn from a Julian date by evaluating short trigonometric
 * series for their orbital elements. Except for Phoebe, each moon first fills an Elements record
 * with shared time scales and angles. Mimas, Enceladus, Tethys and Dione pass their results
 * straight to SaturnMoonPosition; the other five go through Outer and OuterSaturnMoonParams, which
 * first refer the orbit to the plane set by SatTilt and SatAscendingNode. Angles are in degrees
 * throughout, and distances are in units of SaturnRadius until the last step.
 */
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"

#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double Deg = 3.141592653589793 / 180.0;
// Returns degrees from -180 to 180, to match the degree arguments of sinD and cosD.
double atan2D(double y, double x) { return std::atan2(y, x) / Deg; }

} // namespace

double SaturnMoonsOrbit::sinD(double x) { return std::sin(x / 180.0 * 3.141592653589793); }
double SaturnMoonsOrbit::cosD(double x) { return std::cos(x / 180.0 * 3.141592653589793); }

void SaturnMoonsOrbit::ComputeSaturnianElements(double t, Elements& e) {
    e.t1 = t - 2411093.0;
    e.t2 = e.t1 / 365.25;
    e.t3 = (t - 2433282.423) / 365.25 + 1950.0;
    e.t4 = t - 2411368.0;
    e.t5 = e.t4 / 365.25;
    e.t6 = t - 2415020.0;
    e.t7 = e.t6 / 36525.0;
    e.t8 = e.t6 / 365.25;
    e.t9 = (t - 2442000.5) / 365.25;
    e.t10 = t - 2409786.0;
    e.t11 = e.t10 / 36525.0;
    e.W0 = 5.095 * (e.t3 - 1866.39);
    e.W1 = 74.4 + 32.39 * e.t2;
    e.W2 = 134.3 + 92.62 * e.t2;
    e.W3 = 42.0 - 0.5118 * e.t5;
    e.W4 = 276.59 + 0.5118 * e.t5;
    e.W5 = 267.2635 + 1222.1136 * e.t7;
    e.W6 = 175.4762 + 1221.5515 * e.t7;
    e.W7 = 2.4891 + 0.002435 * e.t7;
    e.W8 = 113.35 - 0.2597 * e.t7;
}

// Places a moon at distance r on a plane inclined by gam with its node at Om. u runs from the node
// to the moon, w from SatAscendingNode to the node. With gam = 0 the formulas reduce to r cos(u +
// w) and r sin(u + w) with zero height; the height Z becomes the second component of the result.
Vector3D SaturnMoonsOrbit::SaturnMoonPosition(double lam, double gam, double Om, double r) {
    double u = lam - Om;
    double w = Om - SatAscendingNode;
    double X = r * (cosD(u) * cosD(w) - sinD(u) * cosD(gam) * sinD(w));
    double Y = r * (sinD(u) * cosD(gam) * cosD(w) + cosD(u) * sinD(w));
    double Z = r * sinD(u) * sinD(gam);
    return Vector3D(X, Z, -Y) * SaturnRadius;
}

Vector3D SaturnMoonsOrbit::OuterSaturnMoonParams(double a, double e, double i, double Om_, double M, double lam_,
                                                 double& lam, double& gam, double& r, double& w) {
    const double s1 = sinD(SatTilt), c1 = cosD(SatTilt);
    double e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
    // Equation of the centre as a series to the fifth power of e, which avoids iterating Kepler's
    // equation but suits only small eccentricities. The sum is in radians, hence the division by
    // Deg: e = 0.1 and M = 90 give about 0.1987 radians, or 11.38 degrees.
    double C = (2 * e - 0.25 * e3 + 0.0520833333 * e5) * sinD(M) + (1.25 * e2 - 0.458333333 * e4) * sinD(2 * M) +
               (1.083333333 * e3 - 0.671875 * e5) * sinD(3 * M) + 1.072917 * e4 * sinD(4 * M) +
               1.142708 * e5 * sinD(5 * M);
    C /= Deg;
    r = a * (1 - e2) / (1 + e * cosD(M + C));
    double g = Om_ - SatAscendingNode;
    // a1 and a2 are the sine of gam multiplied by the sine and cosine of u, so their length yields
    // gam and their ratio yields u. An orbit with i = SatTilt and Om_ = SatAscendingNode makes
    // both zero, and gam, u and psi all become 0.
    double a1 = sinD(i) * sinD(g);
    double a2 = c1 * sinD(i) * cosD(g) - s1 * cosD(i);
    gam = std::asin(std::sqrt(a1 * a1 + a2 * a2)) / Deg;
    double u = atan2D(a1, a2);
    w = SatAscendingNode + u;
    double psi = atan2D(s1 * sinD(g), c1 * sinD(i) - s1 * cosD(i) * cosD(g));
    // Moves the longitude to the new node. SaturnMoonPosition later subtracts w = SatAscendingNode
    // + u, which leaves lam_ + C - Om_ - psi: the moon's angle from its original node, less the
    // arc psi between the two nodes.
    lam = lam_ + C + u - g - psi;
    return SaturnMoonPosition(lam, gam, w, r);
}

namespace {

// Drops the intermediate longitude, inclination, radius and node for callers that need only the
// position.
Vector3D Outer(double a, double e, double i, double Om, double M, double lam) {
    double lamOut, gam, r, w;
    return SaturnMoonsOrbit::OuterSaturnMoonParams(a, e, i, Om, M, lam, lamOut, gam, r, w);
}

} // namespace

Vector3D SaturnMoonsOrbit::MimasOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    // Tethys uses the same angle W0 with opposite signs, so the two moons librate against each
    // other; a change to W0 moves both.
    double L = 127.64 + 381.994497 * E.t1 - 43.57 * sinD(E.W0) - 0.72 * sinD(3 * E.W0) - 0.02144 * sinD(5 * E.W0);
    double p = 106.1 + 365.549 * E.t2;
    double M = L - p;
    // These coefficients are already degrees and follow from the eccentricity in the next line: 2
    // * 0.01905 radians is about 2.183 degrees. The two lines have to change together.
    double C = 2.18287 * sinD(M) + 0.025988 * sinD(2 * M) + 0.00043 * sinD(3 * M);
    double r = 3.06879 / (1 + 0.01905 * cosD(M + C));
    return SaturnMoonPosition(L + C, 1.563, 54.5 - 365.072 * E.t2, r);
}

Vector3D SaturnMoonsOrbit::EnceladusOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    // W1 and W2 also drive Dione, there with negative signs.
    double L = 200.317 + 262.7319002 * E.t1 + 0.25667 * sinD(E.W1) + 0.20883 * sinD(E.W2);
    double p = 309.107 + 123.44121 * E.t2;
    double M = L - p;
    double C = 0.55577 * sinD(M) + 0.00168 * sinD(2 * M);
    double r = 3.94118 / (1 + 0.00485 * cosD(M + C));
    return SaturnMoonPosition(L + C, 0.0262, 348 - 151.95 * E.t2, r);
}

Vector3D SaturnMoonsOrbit::TethysOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    double L =
        285.306 + 190.69791226 * E.t1 + 2.063 * sinD(E.W0) + 0.03409 * sinD(3 * E.W0) + 0.001015 * sinD(5 * E.W0);
    // The orbit is treated as a circle: the radius is constant and the longitude needs no equation
    // of the centre.
    return SaturnMoonPosition(L, 1.0976, 111.33 - 72.2441 * E.t2, 4.880998);
}

Vector3D SaturnMoonsOrbit::DioneOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    double L = 254.712 + 131.53493193 * E.t1 - 0.0215 * sinD(E.W1) - 0.01733 * sinD(E.W2);
    double p = 174.8 + 30.82 * E.t2;
    double M = L - p;
    double C = 0.24717 * sinD(M) + 0.00033 * sinD(2 * M);
    double r = 6.24871 / (1 + 0.002157 * cosD(M + C));
    return SaturnMoonPosition(L + C, 0.0139, 232 - 30.27 * E.t2, r);
}

Vector3D SaturnMoonsOrbit::RheaOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    double pp = 342.7 + 10.057 * E.t2;
    // The forced term from Titan is 0.001: ten times that would swing Rhea by
    // 1% of its distance, against a near-circular orbit.
    double a1 = 0.000265 * sinD(pp) + 0.001 * sinD(E.W4);
    double a2 = 0.000265 * cosD(pp) + 0.001 * cosD(E.W4);
    // a1 and a2 are e sin p and e cos p, the sum of a free part of 0.000265 and the forced part.
    // Aligned they give e = 0.001265, opposed 0.000735, so e never reaches zero and p stays
    // defined.
    double e = std::sqrt(a1 * a1 + a2 * a2);
    double p = atan2D(a1, a2);
    double N = 345 - 10.057 * E.t2;
    double lam = 359.244 + 79.6900472 * E.t1 + 0.086754 * sinD(N);
    double i = 28.0362 + 0.346898 * cosD(N) + 0.0193 * cosD(E.W3);
    double Om = 168.8034 + 0.736936 * sinD(N) + 0.041 * sinD(E.W3);
    return Outer(8.725924, e, i, Om, lam - p, lam);
}

Vector3D SaturnMoonsOrbit::TitanOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    double L = 261.1582 + 22.57697855 * E.t4 + 0.074025 * sinD(E.W3);
    double ip = 27.45141 + 0.295999 * cosD(E.W3);
    double Om2 = 168.66925 + 0.628808 * sinD(E.W3);
    // a1 and a2 describe the tilt of the orbit against the plane given by W7 and W8: s is the sine
    // of the mutual inclination and psi the arc that shifts the node.
    double a1 = sinD(E.W7) * sinD(Om2 - E.W8);
    double a2 = cosD(E.W7) * sinD(ip) - sinD(E.W7) * cosD(ip) * cosD(Om2 - E.W8);
    double g0 = 102.8623;
    double psi = atan2D(a1, a2);
    double s = std::sqrt(a1 * a1 + a2 * a2);
    double g = E.W4 - Om2 - psi;
    double varpi = 0;
    TitanLoopCount = 0;
    // A fixed three passes, as the method prescribes, whatever the convergence.
    for (int k = 0; k < 3; ++k) {
        // varpi and g depend on each other, so they are refined in turn. The 0.37515 degree
        // amplitude shrinks an error in g to at most 2 * 0.37515 * pi / 180 = 0.013 of its size
        // per pass.
        varpi = E.W4 + 0.37515 * (sinD(2 * g) - sinD(2 * g0));
        g = varpi - Om2 - psi;
        ++TitanLoopCount;
    }
    // Needs the final g, just as q below needs the final varpi, so both must follow the loop.
    double ep = 0.029092 + 0.00019048 * (cosD(2 * g) - cosD(2 * g0));
    double q = 2 * (E.W5 - varpi);
    double b1 = sinD(ip) * sinD(Om2 - E.W8);
    double b2 = cosD(E.W7) * sinD(ip) * cosD(Om2 - E.W8) - sinD(E.W7) * cosD(ip);
    double theta = atan2D(b1, b2) + E.W8;
    double e = ep + 0.002778797 * ep * cosD(q);
    double p = varpi + 0.159215 * sinD(q);
    double u = 2 * E.W5 - 2 * theta + psi;
    double h = 0.9375 * ep * ep * sinD(q) + 0.1875 * s * s * sinD(2 * (E.W5 - theta));
    double e1 = 0.05589 - 0.000346 * E.t7;
    double lam = L - 0.254744 * (e1 * sinD(E.W6) + 0.75 * e1 * e1 * sinD(2 * E.W6) + h);
    double i = ip + 0.031843 * s * cosD(u);
    // A sideways shift of the orbit pole becomes a node shift when divided by sin(ip). ip stays
    // between 27.155 and 27.747 degrees, so the divisor cannot vanish.
    double Om = Om2 + 0.031843 * s * sinD(u) / sinD(ip);
    return Outer(20.216193, e, i, Om, lam - p, lam);
}

Vector3D SaturnMoonsOrbit::HyperionOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    // eta and zeta feed the axis, eccentricity, pericentre and longitude alike, so an error in
    // either disturbs all four. t6 counts days, while t8 and t9 count years from different epochs.
    double eta = 92.39 + 0.5621071 * E.t6;
    double zeta = 148.19 - 19.18 * E.t8;
    double theta = 184.8 - 35.41 * E.t9;
    double thetap = theta - 7.5;
    double as = 176 + 12.22 * E.t8;
    double bs = 8 + 24.44 * E.t8;
    double cs = bs + 5;
    // Pericentre 69.898 and the cosine in the last eccentricity term: with
    // 68.898 and a sine Hyperion sits 3000 km off the method's published example.
    double varpi = 69.898 - 18.67088 * E.t8;
    double phi = 2 * (varpi - E.W5);
    double chi = 94.9 - 2.292 * E.t8;
    double a = 24.50601 - 0.08686 * cosD(eta) - 0.00166 * cosD(zeta + eta) + 0.00175 * cosD(zeta - eta);
    // The periodic terms keep e between about 0.07 and 0.13, small enough for the series in
    // OuterSaturnMoonParams.
    double e = 0.103458 - 0.004099 * cosD(eta) - 0.000167 * cosD(zeta + eta) + 0.000235 * cosD(zeta - eta) +
               0.02303 * cosD(zeta) - 0.00212 * cosD(2 * zeta) + 0.000151 * cosD(3 * zeta) + 0.00013 * cosD(phi);
    double p = varpi + 0.15648 * sinD(chi) - 0.4457 * sinD(eta) - 0.2657 * sinD(zeta + eta) -
               0.3573 * sinD(zeta - eta) - 12.872 * sinD(zeta) + 1.668 * sinD(2 * zeta) - 0.2419 * sinD(3 * zeta) -
               0.07 * sinD(phi);
    double lam = 177.047 + 16.91993829 * E.t6 + 0.15648 * sinD(chi) + 9.142 * sinD(eta) + 0.007 * sinD(2 * eta) -
                 0.014 * sinD(3 * eta) + 0.2275 * sinD(zeta + eta) + 0.2112 * sinD(zeta - eta) - 0.26 * sinD(zeta) -
                 0.0098 * sinD(2 * zeta) - 0.013 * sinD(as) + 0.017 * sinD(bs) - 0.0303 * sinD(phi);
    double i = 27.3347 + 0.643486 * cosD(chi) + 0.315 * cosD(E.W3) + 0.018 * cosD(theta) - 0.018 * cosD(cs);
    double Om = 168.6812 + 1.40136 * cosD(chi) + 0.68599 * sinD(E.W3) - 0.0392 * sinD(cs) + 0.0366 * sinD(thetap);
    return Outer(a, e, i, Om, lam - p, lam);
}

Vector3D SaturnMoonsOrbit::IapetusOrbit::computePosition(double jd) {
    Elements E;
    ComputeSaturnianElements(jd, E);
    // Two century counts with different origins: T starts at JD 2409786, tau at JD 2415020.
    const double T = E.t11, tau = E.t7;
    double L = 76.3852 + 4.53795125 * E.t10;
    double varpip = 352.91 + 11.71 * T;
    double Omp = 143.198 - 3.919 * T + 0.116 * T * T + 0.008 * cube(T);
    double ep = 0.028298 + 0.001156 * T;
    double ip = 18.4602 - 0.9518 * T - 0.072 * T * T + 0.0054 * cube(T);
    double ell = L - varpip;
    double omegap = varpip - Omp;
    // Titan's mean anomaly, built from the same linear longitude as in TitanOrbit; the constants
    // in both places must agree.
    double ellT = 261.1582 + 22.57697855 * E.t4 - E.W4;
    double varpis = 91.796 + 0.562 * tau;
    double omegas = 4.367 - 0.195 * tau;
    double ells = E.W5 - varpis;
    double phi = E.W5 + 3.198 * tau - 146.819;
    double gT = 60.47 + 1.521 * tau;
    double GT = 205.055 - 2.091 * tau;
    double A1 = omegap - gT, A2 = E.W4 - GT, A3 = omegap - omegas;
    double B1 = ell + A1 - ellT - A2;
    double B2 = ellT + A2 - A1;
    double B3 = ell + A3 - phi;
    double B4 = ell + 2 * (A3 - phi);
    double a = 58.935028 + 0.004638 * cosD(2 * B3) + 0.058222 * cosD(B1);
    double e = ep - 0.0014097 * cosD(A1 - A2) + 0.0003733 * cosD(2 * phi - 2 * A3) + 0.000118 * cosD(B4) +
               0.0002408 * cosD(ell) + 0.0002849 * cosD(ell + B1) + 0.000619 * cosD(B2);
    double w = 0.08077 * sinD(A1 - A2) + 0.02139 * sinD(2 * phi - 2 * A3) - 0.00676 * sinD(B4) + 0.0138 * sinD(ell) +
               0.01632 * sinD(ell + B1) + 0.03547 * sinD(B2);
    double lam = L - 0.04299 * sinD(B1) - 0.00789 * sinD(2 * B3) - 0.06312 * sinD(ells) - 0.00295 * sinD(2 * ells) -
                 0.02231 * sinD(2 * phi) + 0.0065 * sinD(omegas + 2 * phi);
    double C1 = gT + A2 + ellT + ell + A1;
    double C2 = gT + B1;
    double i = ip + 0.04204 * cosD(omegas + 2 * phi) + 0.00235 * cosD(C1) + 0.0036 * cosD(C2);
    // As for Titan, the terms are divided by the sine of the inclination: at ip = 18.46 degrees,
    // 0.04204 becomes about 0.133 degrees of node.
    double Om = Omp + (0.04204 * sinD(omegas + 2 * phi) + 0.00235 * sinD(C1) + 0.00358 * sinD(C2)) / sinD(ip);
    // w is a pericentre shift already multiplied by the eccentricity, so dividing by ep recovers
    // the angle: 0.08077 / 0.028298 is about 2.85 degrees.
    return Outer(a, e, i, Om, lam - (varpip + w / ep), lam);
}

Vector3D SaturnMoonsOrbit::PhoebeOrbit::computePosition(double jd) {
    double t = jd - 2433282.5;
    double T = t / 365.25;
    // Converted to Saturn radii because SaturnMoonPosition multiplies by SaturnRadius at the end.
    double a = static_cast<double>(AstroConstants::AUtoKilometers(0.0865752f)) / SaturnRadius;
    // The longitude decreases with time, since the motion is retrograde; a full turn takes 360 /
    // 0.6541068, about 550 days.
    double lam = 277.872 - 0.6541068 * t - 90;
    double e = 0.16326;
    double i = 173.949 - 0.02 * T;
    double Om = 245.998 - 0.41353 * T;
    double varpi = 280.165 - 0.19586 * T;
    return Outer(a, e, i, Om, lam - varpi, lam);
}

} // namespace Morvane::Astronomy::Planets::Celestia
