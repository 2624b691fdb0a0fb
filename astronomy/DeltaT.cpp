#include "astronomy/DeltaT.h"

#include <algorithm>

#include "astronomy/AstroDate.h"

namespace Morvane::Astronomy {
namespace {

// Horner's rule for c[0] + c[1] x + c[2] x² + ...
template <size_t N>
double Poly(const double (&c)[N], double x) {
    double sum = 0;
    for (size_t i = N; i-- > 0;) sum = sum * x + c[i];
    return sum;
}

// The pieces of the model: from `start` (decimal year) on, x = (y - origin) / scale.
struct Piece {
    double start, origin, scale;
    double c[8];
};

constexpr Piece Pieces[] = {
    {-500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521, 0}},
    {500, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073, 0}},
    {1600, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129, 0, 0, 0, 0}},
    {1700, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000, 0, 0, 0}},
    {1800, 1800, 1, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1900, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1920, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1941, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
    {1961, 1975, 1, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0, 0, 0}},
};

// The last piece's start: the easing onto the leap-second table spans from here.
constexpr double EaseStartYear = 1961;
constexpr double DaysPerGregorianYear = 365.2425;
constexpr double Jd2000January1 = 2451544.5;

} // namespace

double DeltaT::ModelSeconds(double y) {
    if (y < Pieces[0].start) {
        double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    const Piece* piece = &Pieces[0];
    for (const Piece& p : Pieces)
        if (y >= p.start) piece = &p;
    return Poly(piece->c, (y - piece->origin) / piece->scale);
}

double DeltaT::DecimalYear(double jdUt) { return 2000.0 + (jdUt - Jd2000January1) / DaysPerGregorianYear; }

double DeltaT::SecondsAtJdUt(double jdUt) {
    const double joinJd = AstroDate::LeapSeconds[0].t;
    const double joinYear = DecimalYear(joinJd);
    const double y = DecimalYear(std::min(jdUt, joinJd));
    // At the first record TT - UTC is its TAI - UTC plus TT - TAI (42.184 s); the
    // model gives 0.07 s more there, taken out linearly over its last piece.
    const double gap = AstroDate::LeapSeconds[0].seconds + AstroDate::dTA - ModelSeconds(joinYear);
    const double weight = std::clamp((y - EaseStartYear) / (joinYear - EaseStartYear), 0.0, 1.0);
    return ModelSeconds(y) + gap * weight;
}

} // namespace Morvane::Astronomy
