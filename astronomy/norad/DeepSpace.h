#pragma once

namespace Morvane::Astronomy::Norad {

// Mean elements as SDP4 carries them between its stages (radians, radians per minute).
struct MeanElements {
    double e, incl, node, argp, m, n;
};

// Lunar and solar perturbations and the 12 h / 24 h resonance integration of
// SDP4, set up once per element set.
class DeepSpace {
public:
    struct Setup {
        double epoch;                             // days since 1950-01-00 0h
        double ecco, inclo, nodeo, argpo, mo, no; // no: Brouwer mean motion
        double mdot, argpdot, nodedot, gsto, xke;
    };

    void Init(const Setup& s);

    // Secular terms and the resonance integration to t minutes: updates the
    // mean elements in place (the mean motion among them).
    void Secular(double t, MeanElements& el) const;
    // Long-period lunar and solar terms to t minutes, applied in place.
    void Periodic(double t, double& e, double& incl, double& node, double& argp, double& m) const;

private:
    void InitResonance(const Setup& s, double em, double emsq, double sinim, double cosim);

    // Periodic coefficients of one perturbing body and its mean anomaly at epoch.
    struct BodyTerms {
        double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3, m0;
        void Set(double s1, double s2, double s3, double s4, double s6, double s7, double z1, double z2, double z3,
                 double z11, double z12, double z13, double z21, double z22, double z23, double z31, double z32,
                 double z33, double emsq, double bodyEccentricity);
        // Offsets of e, i, l, g + h and h at t minutes for a body of this mean motion and eccentricity.
        void Evaluate(double t, double n, double ecc, double out[5]) const;
    };

    Setup s_{};
    BodyTerms sun_{}, moon_{};
    // Secular rates.
    double dedt_ = 0, didt_ = 0, dmdt_ = 0, dnodt_ = 0, domdt_ = 0;
    // Resonance: 0 none, 1 one day (synchronous), 2 half day.
    int irez_ = 0;
    double d2201_ = 0, d2211_ = 0, d3210_ = 0, d3222_ = 0, d4410_ = 0, d4422_ = 0;
    double d5220_ = 0, d5232_ = 0, d5421_ = 0, d5433_ = 0;
    double del1_ = 0, del2_ = 0, del3_ = 0, xfact_ = 0, xlamo_ = 0;
    // Intermediates of the set-up the resonance coefficients need.
    double ss1_, ss2_, ss3_, ss4_, ss5_, sz1_, sz3_, sz11_, sz13_, sz21_, sz23_, sz31_, sz33_;
    double s1_, s2_, s3_, s4_, s5_, z1_, z3_, z11_, z13_, z21_, z23_, z31_, z33_;
};

} // namespace Morvane::Astronomy::Norad
