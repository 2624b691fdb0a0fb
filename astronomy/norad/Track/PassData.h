#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Track/AzElTime.h"
#include "astronomy/norad/Track/PassSegment.h"
#include "astronomy/norad/Track/Station.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Norad {

// One satellite pass over a station, or a decay record.
class PassData {
public:
    // A time not given.
    static constexpr double kUnspecified = std::numeric_limits<double>::lowest();

    // Local calendar time of a UTC Julian date and whether daylight-saving time is in force.
    struct LocalTime {
        Engine::DateTimeParts parts;
        bool isDst = false;
    };
    using Zone = std::function<LocalTime(double jdUtc)>;

    explicit PassData(double decayMpe) : DecayMpe(decayMpe) {}
    PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los, std::optional<AzElTime> max = std::nullopt)
        : Aos(std::move(aos)), Los(std::move(los)), Max(std::move(max)) {}

    bool IsValidAos() const { return Aos.has_value(); }
    bool IsValidLos() const { return Los.has_value(); }
    bool IsValidMax() const { return Max.has_value(); }
    bool IsDecayed() const { return DecayMpe.has_value(); }

    // Percentage of the segments' time in which the satellite is visible.
    double Availability() const;
    // One-second visibility segments between AOS (or t1) and LOS (or t2), mpe.
    void CalcPassSegments(const Station& station, const Sgp4Orbit& sat, double t1 = kUnspecified,
                          double t2 = kUnspecified);
    // Joins the following part of a pass cut by a window end; false when this pass is complete.
    bool Merge(const PassData& following);

    std::string ToString() const;
    // One line of a report table in a zone.
    std::string ToString(const Sgp4Orbit& orbit, const Zone& zone, const std::string& zoneName,
                         const std::string& zoneNameDst) const;
    std::string ToStringUtc(const Sgp4Orbit& orbit) const;

    std::optional<AzElTime> Aos, Los, Max;
    std::optional<double> DecayMpe;
    std::optional<std::vector<PassSegment>> Segments;
};

} // namespace Morvane::Astronomy::Norad
