/*
 * Finds the periods in which a given number of planets stand close together in azimuth at night. A
 * search goes day by day: the Sun's crossings give the dark spans, each planet's crossings of the
 * minimum altitude give its visible spans, their overlaps give candidate groups, and sampled
 * azimuths decide whether a group keeps within the limit angle. MergeAlignments can then join
 * records of consecutive days, and RemoveSmallerAlignments can drop records held by bigger ones;
 * both work on copies and return a new list. SetLocation has to succeed before a search, which
 * uses its navigator and time zone.
 */
#include "sky/PlanetaryAlignments/PlanetaryAlignmentsCalculator.h"

#include <algorithm>
#include <functional>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/SkyCalculator/SkyObjectCache.h"

namespace Morvane::PlanetaryAlignments {

using Sky::SkyCalculator::CalendarEventObject;

namespace {

// The step taken past a found crossing, so that the next search does not meet the same crossing
// again and the altitude test sees the side the body has moved to.
constexpr double kSecond = Sky::SkyObjectCalculator::DT;

// The common part of two ranges when it is longer than nothing.
std::optional<DoubleRange> Overlap(const DoubleRange& a, const DoubleRange& b) {
    const double low = std::max(a.Low(), b.Low()), high = std::min(a.High(), b.High());
    // Ranges that only touch have no common part: 1 to 3 and 3 to 5 give nothing, while 1 to 4 and
    // 3 to 5 give 3 to 4.
    if (!(low < high)) return std::nullopt;
    return DoubleRange::CreateFromBounds(low, high);
}

} // namespace

// The order matters: planets_ is filled in parallel to this list, and the search takes the last
// two entries as Uranus and Neptune.
const std::vector<CalendarEventObject> PlanetaryAlignmentsCalculator::Planets = {
    CalendarEventObject::Mercury, CalendarEventObject::Venus,  CalendarEventObject::Mars,
    CalendarEventObject::Jupiter, CalendarEventObject::Saturn, CalendarEventObject::Uranus,
    CalendarEventObject::Neptune};

PlanetaryAlignmentsCalculator::PlanetaryAlignmentsCalculator(
    std::shared_ptr<Sky::SkyCalculator::SkyObjectCache> skyObjectCache) {
    if (!skyObjectCache) {
        Engine::Debug::LogError(
            "PlanetaryAlignmentsCalculator(): The SkyObjectCache is not valid. Calculator cannot work.");
        return;
    }
    isValid_ = true;
    sun_ = skyObjectCache->Get(CalendarEventObject::Sun);
    // A null result is stored too, which keeps planets_[i] matched to Planets[i]; the search skips
    // such entries.
    for (const auto& p : Planets) planets_.push_back(skyObjectCache->Get(p));
}

bool PlanetaryAlignmentsCalculator::SetLocation(std::shared_ptr<const LocationService::Location> location,
                                                const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo,
                                                std::shared_ptr<Sky::INavigator> navigator) {
    // With an argument missing, the earlier location stays in force as a whole. The time zone is
    // held as a plain pointer, so the caller must keep it alive while the calculator is in use.
    if (!location || !timeZoneInfo || !navigator) return false;
    location_ = std::move(location);
    timeZoneInfo_ = timeZoneInfo;
    navigator_ = std::move(navigator);
    return true;
}

// Subtracting the wanted altitude turns its crossing into a zero crossing. Callers read a result
// of 0 as no crossing in the range.
double PlanetaryAlignmentsCalculator::NextCrossZeroTime(double from, double to, Sky::SkyObject& body, double altitude) {
    return Sky::SkyObjectCalculator::NextCrossZeroTime(
        *navigator_,
        [&](double jdUtc, Sky::INavigator& nav) { return body.GetCorrectedAltitude(jdUtc, nav) - altitude; }, from, to,
        false);
}

bool PlanetaryAlignmentsCalculator::IsAboveHorizon(double jdUtc, Sky::SkyObject& body, double altitude) {
    return body.GetCorrectedAltitude(jdUtc, *navigator_) > altitude;
}

// AzimuthSpan subtracts neighbouring values directly, so they all have to lie within the same full
// turn.
double PlanetaryAlignmentsCalculator::Azimuth(double jdUtc, Sky::SkyObject& body) {
    return MathLib::MathEx::CircleRemainder(body.GetAzimuth(jdUtc, *navigator_), 360.0);
}

std::vector<DoubleRange> PlanetaryAlignmentsCalculator::NightSpans(double from, double to) {
    std::vector<DoubleRange> spans;
    if (!sun_) return spans;
    const double c1 = NextCrossZeroTime(from, to, *sun_, 0);
    if (c1 == 0) return spans;
    const double c2 = NextCrossZeroTime(c1 + kSecond, to, *sun_, 0);
    // The Sun being up just after the first crossing makes that crossing a sunrise: the night runs
    // from the start of the day to it, and a second one may begin at sunset. Otherwise the first
    // crossing is a sunset, and the night lasts until sunrise or the end of the day. With
    // crossings at 0.25 and 0.75 of a day, sunrise first gives 0 to 0.25 and 0.75 to 1.
    if (IsAboveHorizon(c1 + kSecond, *sun_, 0)) {
        spans.push_back(DoubleRange::CreateFromBounds(from, c1));
        if (c2 != 0) spans.push_back(DoubleRange::CreateFromBounds(c2, to));
    } else {
        spans.push_back(DoubleRange::CreateFromBounds(c1, c2 != 0 ? c2 : to));
    }
    return spans;
}

std::optional<PlanetaryAlignmentsCalculator::PlanetInfo>
PlanetaryAlignmentsCalculator::PlanetSpans(Sky::SkyObjectPtr planet, std::int32_t id, double from, double to,
                                           double minAltitude, const std::vector<DoubleRange>& nights) {
    std::vector<PlanetAppearance> appearances;
    for (double start = from; start < to;) {
        const double c = NextCrossZeroTime(start, to, *planet, minAltitude);
        if (c == 0) break;
        appearances.push_back({c, IsAboveHorizon(c + kSecond, *planet, minAltitude)});
        start = c + kSecond;
    }
    std::vector<DoubleRange> ranges;
    auto add = [&](double low, double high) {
        const auto r = DoubleRange::CreateFromBounds(low, high);
        if (std::find(ranges.begin(), ranges.end(), r) == ranges.end()) ranges.push_back(r);
    };
    if (!appearances.empty()) {
        std::size_t i = 0;
        // A first crossing that is a setting means the planet was already up at the start of the
        // day. After that span the list begins with a rise, and the loop can take crossings in
        // pairs of rise and set; a last rise without a set lasts to the end of the day.
        if (!appearances[0].IsRise) {
            add(from, appearances[0].Jd);
            i = 1;
        }
        for (; i < appearances.size(); i += 2)
            add(appearances[i].Jd, i + 1 < appearances.size() ? appearances[i + 1].Jd : to);
    } else if (IsAboveHorizon(from + kSecond, *planet, minAltitude)) {
        // Never crossing the minimum: up all day only when above the minimum itself.
        add(from, to);
    } else {
        return std::nullopt;
    }
    PlanetInfo info{std::move(planet), id, {}};
    // The result can end up without intervals when the planet is up only by day; Candidates leaves
    // such planets out.
    for (const auto& night : nights)
        for (const auto& r : ranges)
            if (auto o = Overlap(night, r)) info.Intervals.push_back(*o);
    return info;
}

std::vector<PotentialPlanetaryAlignmentInfo>
PlanetaryAlignmentsCalculator::Candidates(const std::vector<PlanetInfo>& planets, int count,
                                          const std::vector<std::int32_t>& excluded, double minDuration) const {
    std::vector<PotentialPlanetaryAlignmentInfo> out;
    // A count of 0 would match the empty selection at once in the recursion below.
    if (count <= 0) return out;
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (!planets[i].Intervals.empty() &&
            std::find(excluded.begin(), excluded.end(), planets[i].Id) == excluded.end())
            usable.push_back(i);
    std::vector<std::int32_t> chosen;
    // Depth first: a planet, each of its spans, then the later planets inside that span.
    std::function<void(std::size_t, const DoubleRange&)> extend = [&](std::size_t next, const DoubleRange& span) {
        if (static_cast<int>(chosen.size()) == count) {
            // Deeper levels can only shorten the span, so the length is tested once the group is
            // complete. The ids are copied because chosen keeps changing as the search goes on.
            if (span.Length() >= minDuration)
                out.push_back({std::make_shared<std::vector<std::int32_t>>(chosen), span});
            return;
        }
        for (std::size_t k = next; k < usable.size(); ++k) {
            // Stops when too few planets remain to fill the group: with 7 usable planets and a
            // count of 5, the first planet can only be one of the first three. The subtraction
            // cannot wrap, since a full group has already returned above.
            if (usable.size() - k < static_cast<std::size_t>(count) - chosen.size()) break;
            const PlanetInfo& p = planets[usable[k]];
            chosen.push_back(p.Id);
            for (const auto& s : p.Intervals) {
                // The first planet brings its own span, and the empty range passed in by the outer
                // call is not used. A planet with two spans can yield the same group twice, each
                // time with another interval.
                if (chosen.size() == 1) {
                    extend(k + 1, s);
                } else if (auto o = Overlap(span, s)) {
                    extend(k + 1, *o);
                }
            }
            chosen.pop_back();
        }
    };
    extend(0, DoubleRange());
    return out;
}

// Expects azimuths in descending order and looks for an empty arc so wide that the rest of the
// circle fits the limit. For 350, 10 and 5 degrees with a limit of 30, the gap from 350 to 10
// counts as 340, so the planets span 20 degrees; the rotation gives 10, 5, 350, which runs across
// north without a break. A result of -1 means no fit, and a single planet gets the full 360.
double PlanetaryAlignmentsCalculator::AzimuthSpan(std::vector<std::pair<double, std::int32_t>>& sorted,
                                                  double limitAngle) {
    const std::size_t n = sorted.size();
    if (n == 0) return -1;
    if (n == 1) return 360;
    for (std::size_t i = 0; i < n; ++i) {
        const double gap =
            i + 1 < n ? sorted[i].first - sorted[i + 1].first : 360 - sorted[0].first + sorted[n - 1].first;
        if (360 - gap <= limitAngle) {
            if (i + 1 < n)
                std::rotate(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(i + 1), sorted.end());
            return 360 - gap;
        }
    }
    return -1;
}

std::optional<PlanetaryAlignmentInfo>
PlanetaryAlignmentsCalculator::CheckConditions(const PotentialPlanetaryAlignmentInfo& candidate,
                                               const std::vector<PlanetInfo>& planets, double limitAngle,
                                               double timeStep) {
    std::vector<const PlanetInfo*> members;
    for (std::int32_t id : *candidate.PlanetIds)
        for (const auto& p : planets)
            if (p.Id == id) members.push_back(&p);
    // The minimum starts at the limit, so minAngleJd stays 0 when no sample falls strictly below
    // it; the ids then come from the first sample that fits.
    double startJd = 0, endJd = 0, minAngle = limitAngle, minAngleJd = 0;
    bool held = false;
    std::vector<std::pair<double, std::int32_t>> kept, sample;
    const double high = candidate.Interval.High();
    for (long k = 0;; ++k) {
        // Multiplying by the step count keeps rounding errors from adding up over a long interval.
        const double t = candidate.Interval.Low() + static_cast<double>(k) * timeStep;
        if (t > high) break;
        sample.clear();
        for (const PlanetInfo* p : members) sample.emplace_back(Azimuth(t, *p->Object), p->Id);
        std::stable_sort(sample.begin(), sample.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const double span = AzimuthSpan(sample, limitAngle);
        // A sample that does not fit is skipped without ending the period. With a limit of 30 and
        // spans of 30, 28, 31 and 29, the record runs from the first sample to the fourth, with
        // its minimum of 28 at the second.
        if (!(span > 0 && span <= limitAngle)) continue;
        if (!held) {
            startJd = t;
            kept = sample;
        }
        held = true;
        endJd = t;
        if (span < minAngle) {
            minAngle = span;
            minAngleJd = t;
            kept = sample;
        }
        if (timeStep <= 0) break;
    }
    if (!held) return std::nullopt;
    auto ids = std::make_shared<std::vector<std::int32_t>>();
    for (const auto& [az, id] : kept) ids->push_back(id);
    return PlanetaryAlignmentInfo(startJd, endJd, limitAngle, minAngleJd, minAngle, std::move(ids));
}

PlanetaryAlignmentsCalculator::Alignments
PlanetaryAlignmentsCalculator::CalculatePlanetaryAlignments(double jdUtc, int interval, double minAltitude,
                                                            double timeStep, double minDuration,
                                                            const std::vector<ConditionInfo>& conditions) {
    if (!IsValid()) return std::nullopt;
    using Astronomy::TimeUtils;
    const std::int32_t uranus = Planets[Planets.size() - 2].Number(), neptune = Planets.back().Number();
    std::vector<PlanetaryAlignmentInfo> result;
    for (int day = 0; day < interval; ++day) {
        const double from = TimeUtils::StartOfDay(jdUtc, *timeZoneInfo_);
        // Midday of the next day is a start from which StartOfDay finds the next midnight,
        // whatever the length of this day. It is set before the skip below, so a day without night
        // spans still moves the search on.
        jdUtc = from + 1.5;
        const double to = TimeUtils::StartOfDay(jdUtc, *timeZoneInfo_);
        const auto nights = NightSpans(from, to);
        if (nights.empty()) continue;
        std::vector<PlanetInfo> planets;
        for (std::size_t i = 0; i < planets_.size(); ++i) {
            if (!planets_[i]) continue;
            if (auto info = PlanetSpans(planets_[i], Planets[i].Number(), from, to, minAltitude, nights))
                planets.push_back(std::move(*info));
        }
        for (const auto& condition : conditions) {
            std::vector<PotentialPlanetaryAlignmentInfo> candidates;
            auto append = [&](const std::vector<std::int32_t>& excluded) {
                auto more = Candidates(planets, condition.PlanetCount, excluded, minDuration);
                candidates.insert(candidates.end(), more.begin(), more.end());
            };
            switch (condition.SkippablePlanets) {
            case SkippablePlanets::None: append({}); break;
            case SkippablePlanets::UranusAndNeptune: append({uranus, neptune}); break;
            // One pass leaves out Neptune and the other Uranus, so no group holds both. A group
            // with neither, such as Mercury, Venus and Mars, comes out of both passes.
            case SkippablePlanets::UranusOrNeptune:
                append({neptune});
                append({uranus});
                break;
            }
            for (const auto& candidate : candidates) {
                auto found = CheckConditions(candidate, planets, condition.LimitAngle, timeStep);
                if (!found) continue;
                const bool known = std::any_of(result.begin(), result.end(), [&](const PlanetaryAlignmentInfo& r) {
                    return r.GetHashCode() == found->GetHashCode() && r.Equals(*found);
                });
                if (!known) result.push_back(std::move(*found));
            }
        }
    }
    return result;
}

PlanetaryAlignmentsCalculator::Alignments PlanetaryAlignmentsCalculator::MergeAlignments(
    const std::optional<std::vector<PlanetaryAlignmentInfo>>& alignments) const {
    if (!alignments || !IsValid()) return std::nullopt;
    // Equal records (the twins that Uranus-or-Neptune conditions find) are
    // kept once first: left in, the twin of the first night would absorb the
    // twins of the later nights and stay behind as a second, overlapping record.
    std::vector<PlanetaryAlignmentInfo> copies;
    for (const auto& a : *alignments)
        if (std::none_of(copies.begin(), copies.end(), [&](const auto& c) { return c.Equals(a); })) copies.push_back(a);
    std::vector<bool> visited(copies.size()), absorbed(copies.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        visited[i] = true;
        if (absorbed[i]) continue;
        // Only records later in the list are tried, since visited covers the current one and those
        // before it. Each merge moves the end of copies[i] forward, so with nights in time order
        // the first record takes in the second and then the third; an absorbed record takes in
        // nothing itself.
        for (std::size_t j = 0; j < copies.size(); ++j) {
            if (visited[j] || absorbed[j]) continue;
            if (copies[i].Merge(copies[j], *timeZoneInfo_)) {
                absorbed[j] = true;
                order.push_back(j);
            }
        }
    }
    // The absorbed records are copied out first because each erase shifts the indices held in
    // order.
    std::vector<PlanetaryAlignmentInfo> gone;
    for (std::size_t j : order) gone.push_back(copies[j]);
    for (const auto& g : gone) {
        auto it = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.Equals(g); });
        if (it != copies.end()) copies.erase(it);
    }
    return copies;
}

PlanetaryAlignmentsCalculator::Alignments PlanetaryAlignmentsCalculator::RemoveSmallerAlignments(
    const std::optional<std::vector<PlanetaryAlignmentInfo>>& alignments, bool strictTimeLimits) const {
    if (!alignments || !IsValid()) return std::nullopt;
    std::vector<PlanetaryAlignmentInfo> copies(alignments->begin(), alignments->end());
    std::vector<PlanetaryAlignmentInfo> smaller;
    auto listed = [&](const PlanetaryAlignmentInfo& a) {
        return std::any_of(smaller.begin(), smaller.end(), [&](const auto& s) { return s.Equals(a); });
    };
    for (const auto& i : copies) {
        if (listed(i)) continue;
        // Two exactly equal records each count as smaller than the other. The test on j ignores
        // records already listed, so the second of such a pair is not dropped along with the
        // first.
        for (const auto& j : copies)
            if (!listed(j) && i.IsSmaller(j, strictTimeLimits)) smaller.push_back(i);
    }
    // Removal waits until all comparisons are done, because erasing inside the loops would
    // invalidate their iterators. A record listed more than once may no longer be found, hence the
    // check before erasing.
    for (const auto& s : smaller) {
        auto it = std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.Equals(s); });
        if (it != copies.end()) copies.erase(it);
    }
    return copies;
}

} // namespace Morvane::PlanetaryAlignments
