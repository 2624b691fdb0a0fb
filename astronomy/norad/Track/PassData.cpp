/*
 * Completes, joins and prints pass records. An event that was not found is an empty optional, and
 * a set DecayMpe marks a decay. CalcPassSegments fills Segments, which Availability then reads, so
 * the segments must be computed first for a percentage other than 0.
 */
#include "astronomy/norad/Track/PassData.h"

#include <stdexcept>

#include "astronomy/norad/Track/Utility.h"
#include "platform/Text/CultureInfo.h"

namespace Morvane::Astronomy::Norad {

using Engine::DotNetFormat;

// Three visible minutes and one hidden minute give 75. Without segments the result is 0, which
// also avoids a division by zero.
double PassData::Availability() const {
    if (!Segments || Segments->empty()) return 0.0;
    double visible = 0.0, total = 0.0;
    for (const auto& s : *Segments) {
        total += s.DurationMin();
        if (s.IsVisible) visible += s.DurationMin();
    }
    return total > 0.0 ? 100.0 * visible / total : 0.0;
}

// A known AOS or LOS takes precedence over t1 or t2, which only stand in for a missing end. Both
// checks throw before Segments is replaced, so earlier segments survive a bad call.
void PassData::CalcPassSegments(const Station& station, const Sgp4Orbit& sat, double t1, double t2) {
    double start = Aos ? Aos->TimeMpe : t1;
    if (!Aos && t1 == kUnspecified) throw std::invalid_argument("t1 must be specified when no valid AOS exists");
    double stop = Los ? Los->TimeMpe : t2;
    if (!Los && t2 == kUnspecified) throw std::invalid_argument("t2 must be specified when no valid LOS exists");

    double startJd = Utility::NearestSecond(Utility::MpeToTime(sat, start));
    double stopJd = Utility::NearestSecond(Utility::MpeToTime(sat, stop));
    // Adding a half before the cast rounds to the nearest second: 299.9999 gives 300 samples, not
    // 299. The samples run from the start up to, but not including, the stop.
    auto n = static_cast<long>((stopJd - startJd) * 86400.0 + 0.5);
    double s = Utility::TimeToMpe(sat, startJd);

    Segments.emplace();
    std::optional<AzElTime> open, previous;
    bool previousVisible = false;
    for (long i = 0; i < n; ++i) {
        double t = s + i / 60.0;
        PropagationResult r = sat.Propagate(t);
        TopoAngles look = station.GetLookAngle(r.position, Utility::MpeToTime(sat, t));
        AzElTime sample(t, look.azimuthRad, look.elevationRad);
        // The small margin keeps a sample just under the horizon visible, for example one at -0.01
        // degrees beside a rounded AOS.
        bool visible = sample.ElevationDeg() > -0.05;
        if (visible)
            for (const auto& mask : station.HorizonMasks())
                if (mask->IsMasked(sample)) {
                    visible = false;
                    break;
                }
        if (i == 0) {
            open = sample;
        } else if (visible != previousVisible) {
            // The old segment ends at the last sample before the change. previous is set here,
            // because this branch needs i > 0.
            Segments->emplace_back(*open, *previous, previousVisible);
            open = sample;
        }
        // Runs after the change test, so a flip on the final sample still yields its own segment
        // of one second.
        if (i == n - 1) Segments->emplace_back(*open, sample, visible);
        previous = sample;
        previousVisible = visible;
    }
}

// Only the end of the pass is taken over; Aos and Segments stay as they are. Callers must pass the
// parts in time order.
bool PassData::Merge(const PassData& following) {
    if (Los || DecayMpe) return false;
    if (!Max || (following.Max && following.Max->ElevationRad > Max->ElevationRad)) Max = following.Max;
    DecayMpe = following.DecayMpe;
    Los = following.Los;
    return true;
}

std::string PassData::ToString() const {
    std::string text;
    if (Aos) text += DotNetFormat::Format("AOS: {0} ", Aos->ToString(false, true));
    if (Max) text += DotNetFormat::Format("MAX: {0} ", Max->ToString(true, true));
    if (Los) text += DotNetFormat::Format("LOS: {0} ", Los->ToString(false, true));
    if (DecayMpe) text += DotNetFormat::Format("Decay: {0,7:F2}", *DecayMpe);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string PassData::ToString(const Sgp4Orbit& orbit, const Zone& zone, const std::string& zoneName,
                               const std::string& zoneNameDst) const {
    // The earliest kind of event present wins; a record with none of the three falls back on the
    // decay time.
    const std::optional<AzElTime>* firstEvent = Aos ? &Aos : Max ? &Max : Los ? &Los : nullptr;
    // The reference time picks the date and the zone name of blank columns.
    LocalTime reference;
    if (firstEvent || DecayMpe) {
        double mpe = firstEvent ? (*firstEvent)->TimeMpe : *DecayMpe;
        double jd = Utility::NearestSecond(Utility::MpeToTime(orbit, mpe));
        reference = zone(jd);
    }
    auto column = [&](double mpe) {
        LocalTime local = zone(Utility::NearestSecond(Utility::MpeToTime(orbit, mpe)));
        return DotNetFormat::FormatDateTime(local.parts, "HH:mm:ss", Engine::DateTimeFormatInfo::Invariant()) + " " +
               (local.isDst ? zoneNameDst : zoneName) + " ";
    };
    std::string blank = "--:--:-- " + (reference.isDst ? zoneNameDst : zoneName) + " ";
    std::string line =
        DotNetFormat::FormatDateTime(reference.parts, "yyyy-MM-dd", Engine::DateTimeFormatInfo::Invariant()) + " ";
    // Blank columns keep the table aligned when an event is missing, but a decayed record leaves
    // them out.
    bool decay = IsDecayed();
    if (Aos) line += column(Aos->TimeMpe) + DotNetFormat::Format("AOS [AZ {0:000}] ", Aos->AzimuthDeg());
    else if (!decay && (Max || Los)) line += blank + "AOS [AZ ---] ";
    if (Max)
        line += column(Max->TimeMpe) +
                DotNetFormat::Format("MAX [AZ {0:000} EL {1,4:F01}] ", Max->AzimuthDeg(), Max->ElevationDeg());
    else if (!decay && Los) line += blank + "MAX [AZ --- EL --.-] ";
    if (Los) line += column(Los->TimeMpe) + DotNetFormat::Format("LOS [AZ {0:000}]", Los->AzimuthDeg());
    else if (!decay) line += blank + "LOS [AZ ---]";
    if (decay) line += column(*DecayMpe) + "DECAY";
    return line;
}

std::string PassData::ToStringUtc(const Sgp4Orbit& orbit) const {
    return ToString(
        orbit,
        [](double jd) {
            return LocalTime{Utility::ToParts(jd), false};
        },
        "UTC", "UTC");
}

} // namespace Morvane::Astronomy::Norad
