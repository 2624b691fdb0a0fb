#pragma once
#include "common/DoubleRange.h"

#include <functional>
#include <optional>
#include <vector>

namespace Morvane::Sky {
class INavigator;
}

namespace Morvane::Sky::SkyCalculator {

// When, within a window, a function of the date (an altitude or an azimuth in
// degrees) lies within a tolerance of a target: the time ranges, in order,
// found by crossing searches of the boundaries to a second. No result at all
// (not an empty list) for a negative tolerance. Stateless; any thread.
class AzimuthAltitudeInverseCalculator {
public:
    using Function = std::function<double(double jdUtc)>;
    using Ranges = std::optional<std::vector<DoubleRange>>;

    // The smallest tolerance a single value is tested with, degrees.
    static constexpr double zeroToleranceAngleEps = 0.001;
    static constexpr double Eps = 1.0 / 86400; // the search step, one second

    Ranges JdByAltitude(INavigator& navigator, const Function& altitude, double jdUtc, double period,
                        double targetAltitude, double tolerance) const;
    Ranges JdByAzimuth(INavigator& navigator, const Function& azimuth, double jdUtc, double period,
                       double targetAzimuth, double tolerance) const;
    Ranges JdByAzimuthAltitude(INavigator& navigator, const Function& azimuth, const Function& altitude, double jdUtc,
                               double period, double targetAzimuth, double azimuthTolerance, double targetAltitude,
                               double altitudeTolerance) const;

    static bool CheckIsInTargetRange(double value, double targetValue, double tolerance, double eps);

private:
    using CrossZero = std::function<double(const Function& f, double from, double to)>;

    static CrossZero SimplifyNextCrossZeroApi(INavigator& navigator);
    static std::vector<double> CalcZeroes(const Function& f, const CrossZero& crossZero, double startArg, double period,
                                          double eps);
    // The times f equals the target; none when there is none.
    static std::optional<std::vector<double>> CalcInverseTask(const Function& f, const CrossZero& crossZero,
                                                              double startArg, double period, double targetValue,
                                                              double eps);
    // The ranges |f − target| ≤ tolerance, each piece between boundary crossings judged by its middle.
    static Ranges CalcInverseTask(const Function& f, const CrossZero& crossZero, double startArg, double period,
                                  double targetValue, double tolerance, double eps);
};

} // namespace Morvane::Sky::SkyCalculator
