#pragma once
#include <optional>
#include <string>

namespace Morvane::Astronomy::Norad {

// One two-line element set with the fields the propagator and the satellite
// code read. Angles in degrees and motions in revolutions per day as printed.
class ElementSet {
public:
    // Parses a name and two lines. On a malformed field answers none and
    // writes a message naming the line and column into error.
    static std::optional<ElementSet> Parse(const std::string& name, const std::string& line1, const std::string& line2,
                                           std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    const std::string& Line1() const { return line1_; }
    const std::string& Line2() const { return line2_; }
    int CatalogNumber() const { return catalogNumber_; }
    char Classification() const { return classification_; }
    const std::string& Designator() const { return designator_; }
    int EpochYear() const { return epochYear_; }   // four digits
    double EpochDay() const { return epochDay_; }  // day of year, 1.0 = Jan 1 0h
    double EpochJd() const { return epochJd_; }    // UTC Julian date
    double MeanMotionDot() const { return ndot_; } // rev/day^2 (half the derivative, as printed)
    double MeanMotionDotDot() const { return nddot_; }
    double BStar() const { return bstar_; }
    int ElementNumber() const { return elementNumber_; }
    double InclinationDeg() const { return inclination_; }
    double RaanDeg() const { return raan_; }
    double Eccentricity() const { return eccentricity_; }
    double ArgPerigeeDeg() const { return argPerigee_; }
    double MeanAnomalyDeg() const { return meanAnomaly_; }
    double MeanMotionRevPerDay() const { return meanMotion_; }
    int RevolutionAtEpoch() const { return revAtEpoch_; }
    // Minutes per revolution from the printed mean motion.
    double PeriodMinutes() const { return 1440.0 / meanMotion_; }

private:
    std::string name_, line1_, line2_, designator_;
    int catalogNumber_ = 0;
    char classification_ = 'U';
    int epochYear_ = 2000;
    double epochDay_ = 0, epochJd_ = 0;
    double ndot_ = 0, nddot_ = 0, bstar_ = 0;
    int elementNumber_ = 0;
    double inclination_ = 0, raan_ = 0, eccentricity_ = 0, argPerigee_ = 0, meanAnomaly_ = 0, meanMotion_ = 0;
    int revAtEpoch_ = 0;
};

} // namespace Morvane::Astronomy::Norad
