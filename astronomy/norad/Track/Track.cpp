/*
 * Finds when a satellite rises and sets for an observer, in minutes past the epoch. CalcPassData
 * wraps the observer in a Sampler and PassDataWorker samples the elevation, grouping samples into
 * edges that run one way, up or down. Edges that cross zero are refined into AOS and LOS, paired
 * into passes and, on request, given a maximum. For a site, long windows may be split into tiles
 * worked in parallel, whose results are joined in time order. A decay ends the sampling and is
 * appended as a record of its own.
 */
#include "astronomy/norad/Track/Track.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "astronomy/norad/DecayException.h"
#include "astronomy/norad/PropagationException.h"
#include "astronomy/norad/Track/Utility.h"
#include "platform/Core/Debug.h"
#include "platform/Core/ParallelFor.h"

namespace Morvane::Astronomy::Norad {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNearHorizon = 0.08726646259971647;  // 5 degrees
constexpr double kSlopeProbe = 0.0033333333333333335; // 0.2 s
constexpr double kCrossingBand = 0.03490658503988659; // 2 degrees
constexpr double kOnHorizon = 0.0001454441043328608;  // 30 arc seconds
constexpr double kTileMinutes = 128.0;

// Zero has a sign of its own, so an edge from 0 up to a positive elevation counts as a crossing.
int Sign(double v) { return (v > 0) - (v < 0); }

// What the search asks of the observer: the elevation at a time (raising
// DecayException once the satellite is down) and the azimuth that goes into
// the records. Failed crossings either raise or are dropped and logged.
struct Sampler {
    std::function<double(double)> elevation;
    std::function<double(double)> azimuth;
    const Sgp4Orbit& orbit;
    bool dropBadCrossings;
};

// A null azimuth means that only the elevation is wanted.
double ElevationOfSite(const Site& site, const Sgp4Orbit& sat, double mpe, double* azimuth) {
    const PropagationResult r = sat.Propagate(mpe);
    // Other failures still carry a position: an ordinary sample.
    if (r.error == PropagationError::Decayed) throw DecayException(mpe);
    const TopoAngles a = site.GetLookAngle(r.position, Utility::MpeToTime(sat, mpe));
    if (azimuth) *azimuth = a.azimuthRad;
    return a.elevationRad;
}

// The lambdas and the orbit member hold references, so the site and the orbit must outlive the
// sampler.
Sampler SiteSampler(const Site& site, const Sgp4Orbit& sat) {
    return Sampler{[&site, &sat](double t) { return ElevationOfSite(site, sat, t, nullptr); },
                   [&site, &sat](double t) {
                       double az = 0;
                       ElevationOfSite(site, sat, t, &az);
                       return az;
                   },
                   sat, false};
}

// Decayed is separate from Failed because the caller drops such a crossing quietly, while a
// failure raises or is logged.
enum class Refined { Found, Failed, Decayed };

// Newton steps on the elevation from the estimate, inside the edge's span.
Refined FindTransit(const Sampler& s, double estimate, double first, double last, int expectedSign,
                    std::optional<AzElTime>& crossing) {
    try {
        // h is the signed distance in minutes to the second point of the slope estimate.
        double t = estimate, h = 0.1;
        for (int n = 0;;) {
            const double e0 = s.elevation(t);
            if (std::abs(e0) < kOnHorizon) {
                crossing = AzElTime(t, s.azimuth(t), e0);
                return Refined::Found;
            }
            double probe = t + h, carry = h;
            // Keeps the probe within the edge, where the elevation runs one way. With last = 10, t
            // = 9.95 and h = 0.1 the probe would be 10.05, so 9.85 is used, and carry makes the
            // next step try that side first.
            if (probe < first || probe > last) {
                probe = t - h;
                carry = -h;
            }
            const double e1 = s.elevation(probe);
            if (std::abs(e1) < kOnHorizon) {
                crossing = AzElTime(probe, s.azimuth(probe), e1);
                return Refined::Found;
            }
            // Always later minus earlier, so the slope has the right sign on whichever side the
            // probe lies.
            const double slope = (probe > t ? e1 - e0 : e0 - e1) / std::abs(h);
            // A slope of zero or NaN has sign 0 and fails here as well, which keeps the division
            // below from dividing by zero.
            if (Sign(slope) != expectedSign) return Refined::Failed;
            // Allows five steps; the sixth round can still succeed through its own horizon tests
            // above.
            if (++n > 5) return Refined::Failed;
            // With e0 = 0.02 rad and a slope of 0.01 rad per minute, t moves two minutes earlier.
            t -= e0 / slope;
            h = carry;
            if (std::abs(estimate - t) > 30.0) return Refined::Failed;
        }
    } catch (const DecayException&) {
        return Refined::Decayed;
    }
}

// Shared by the refinement and by HasGoodEdges, so both agree on which edges count.
bool IsCandidate(const Track::TrackEdge& edge) {
    return edge.IsZeroCrossing() && edge.MaxElevation() >= -kCrossingBand && edge.MinElevation() <= kCrossingBand;
}

// Refines every crossing edge; raises "Internal error" on a crossing that does
// not refine, or drops it with one log line per call.
void FindTransitEvents(const Sampler& s, const std::vector<Track::TrackEdge>& edges, std::deque<AzElTime>& aos,
                       std::deque<AzElTime>& los) {
    bool logged = false;
    for (const auto& edge : edges) {
        if (!IsCandidate(edge)) continue;
        const double estimate = edge.EstZero();
        const int sign = edge.IsRising() ? 1 : -1;
        std::optional<AzElTime> crossing;
        const Refined refined = std::isnan(estimate) ? Refined::Failed
                                                     : FindTransit(s, estimate, edge.FirstPoint().first,
                                                                   edge.LastPoint().first, sign, crossing);
        if (refined == Refined::Decayed) continue;
        if (refined == Refined::Failed) {
            if (!s.dropBadCrossings) throw PropagationException("Internal error");
            if (!logged) {
                Engine::Debug::LogWarning("Track.CalcPassData: a horizon crossing near mpe " +
                                          std::to_string(edge.CenterTime()) + " did not refine; left out");
                logged = true;
            }
            continue;
        }
        (sign > 0 ? aos : los).push_back(*crossing);
    }
}

// Walks both time-ordered queues together. A LOS before the next AOS closes a pass already under
// way; an AOS with no LOS left stays open. AOS 5 and 100 with LOS 2, 15 and 110 give three passes:
// only LOS 2, then 5 to 15, then 100 to 110. Events outside the window become empty, and a pass
// with neither event inside is dropped.
std::vector<PassData> PairCrossings(std::deque<AzElTime>& aos, std::deque<AzElTime>& los, double start, double stop) {
    std::vector<PassData> passes;
    auto inRange = [&](const AzElTime& a) { return Track::IsInRangeMpe(a, start, stop); };
    while (!aos.empty() || !los.empty()) {
        if (los.empty()) {
            if (inRange(aos.front())) passes.emplace_back(aos.front(), std::nullopt);
            aos.pop_front();
        } else if (aos.empty() || los.front().TimeMpe < aos.front().TimeMpe) {
            if (inRange(los.front())) passes.emplace_back(std::nullopt, los.front());
            los.pop_front();
        } else {
            // These references end with the pops below, so the events must be copied into passes
            // first.
            const AzElTime& a = aos.front();
            const AzElTime& l = los.front();
            if (inRange(a)) passes.emplace_back(a, inRange(l) ? std::optional<AzElTime>(l) : std::nullopt);
            else if (inRange(l)) passes.emplace_back(std::nullopt, l);
            aos.pop_front();
            los.pop_front();
        }
    }
    return passes;
}

// Takes the highest edge end between t1 and t2 and refines around it. An edge runs one way, so its
// top is its last point when rising and otherwise its first.
std::optional<AzElTime> FindMax(const Sampler& s, const std::vector<Track::TrackEdge>& edges, double t1, double t2) {
    bool found = false;
    double bestTime = 0, bestElevation = 0, width = Track::ElevSearchMaxDeltaT;
    for (const auto& edge : edges) {
        const bool rising = edge.IsRising();
        const auto& points = edge.Points();
        const Track::Point& high = rising ? points.back() : points.front();
        if (high.first < t1 || high.first > t2) continue;
        if (found && high.second <= bestElevation) continue;
        found = true;
        bestTime = high.first;
        bestElevation = high.second;
        if (points.size() > 1) {
            const Track::Point& next = rising ? points[points.size() - 2] : points[1];
            // The neighbouring sample tells how far from the top sample the true peak may lie.
            width = std::abs(high.first - next.first);
        }
    }
    // A highest sample at or below the horizon is not reported as a maximum.
    if (!found || bestElevation <= 0) return std::nullopt;
    // Samples 0.25 minutes apart still get half a minute on each side; the search below also stays
    // within t1 and t2.
    width = std::clamp(width, 0.5, Track::ElevSearchMaxDeltaT);
    try {
        const double m = Track::FindLocalMinMax(s.orbit, s.elevation, std::max(t1, bestTime - width),
                                                std::min(t2, bestTime + width), true);
        if (std::isnan(m)) return std::nullopt;
        return AzElTime(m, s.azimuth(m), s.elevation(m));
    } catch (const DecayException&) {
        return std::nullopt;
    }
}

void FindMaxEvents(const Sampler& s, const std::vector<Track::TrackEdge>& edges, std::vector<PassData>& passes,
                   double t1, double t2) {
    // Without any crossing the satellite may have been up for the whole window, which becomes a
    // pass with a maximum only.
    if (passes.empty()) {
        if (auto max = FindMax(s, edges, t1, t2)) passes.emplace_back(std::nullopt, std::nullopt, max);
        return;
    }
    for (auto& pass : passes) {
        // An open end of the pass is bounded by the window instead.
        const double a = pass.Aos ? pass.Aos->TimeMpe : t1;
        const double b = pass.Los ? pass.Los->TimeMpe : t2;
        if (b - a > 0.5) {
            pass.Max = FindMax(s, edges, a, b);
            continue;
        }
        // A pass of half a minute or less may have no sample inside, so its middle serves as the
        // maximum, with the elevation raised to at least 0. On decay Max stays empty.
        const double mid = (a + b) / 2;
        try {
            pass.Max = AzElTime(mid, s.azimuth(mid), std::max(0.0, s.elevation(mid)));
        } catch (const DecayException&) {
        }
    }
}

// Pairing must come before the maxima, because each maximum is searched between the limits of its
// pass.
std::vector<PassData> ProcessTrackEdges(const Sampler& s, const std::vector<Track::TrackEdge>& edges, double start,
                                        double stop, bool includeMax) {
    if (edges.empty()) return {};
    std::deque<AzElTime> aos, los;
    FindTransitEvents(s, edges, aos, los);
    std::vector<PassData> passes = PairCrossings(aos, los, start, stop);
    if (includeMax) FindMaxEvents(s, edges, passes, start, stop);
    return passes;
}

bool HasCompletePass(const std::vector<PassData>& passes) {
    return std::any_of(passes.begin(), passes.end(),
                       [](const PassData& p) { return !p.IsDecayed() && p.IsValidAos() && p.IsValidLos(); });
}

// Samples one tile and turns its edges into passes.
std::vector<PassData> PassDataWorker(const Sampler& s, double t1, double t2, bool includeMax, bool single) {
    std::vector<Track::TrackEdge> edges;
    std::optional<Track::TrackEdge> edge;
    std::size_t checkedEdges = 0;
    bool decayed = false;
    double t = t1;
    try {
        for (;;) {
            const double e = s.elevation(t);
            if (!edge) {
                edge.emplace(Track::Point(t, e));
            } else {
                // A brief peak or dip near the horizon can fall between two samples. If the last
                // sample was at -1 degree on a rising edge, this one is at -1.2 and the elevation
                // is now falling, a peak above zero may lie between them. Adding the extremum to
                // the edge makes the pass show up as two crossings.
                if (std::abs(e) < kNearHorizon) {
                    // The slope is taken over the 0.2 s before t, not from the previous sample,
                    // which may lie on the other side of the extremum.
                    const double slope = (e - s.elevation(t - kSlopeProbe)) / kSlopeProbe;
                    const double from = edge->LastPoint().first;
                    double extremum = kNaN;
                    if (slope < 0 && edge->IsRising())
                        extremum = Track::FindLocalMinMax(s.orbit, s.elevation, from, t, true);
                    else if (edge->IsFalling() && slope > 0)
                        extremum = Track::FindLocalMinMax(s.orbit, s.elevation, from, t, false);
                    if (!std::isnan(extremum)) edge->AddPoint(extremum, s.elevation(extremum));
                }
                if (edge->IsSameSlope(e)) {
                    edge->AddPoint(t, e);
                } else {
                    // The turning point belongs to both edges, so no stretch of time between them
                    // is left out.
                    const Track::Point shared = edge->LastPoint();
                    edges.push_back(*edge);
                    edge.emplace(shared);
                    edge->AddPoint(t, e);
                }
            }
            // Tried only when another edge has closed. HasGoodEdges is a cheap filter before the
            // costly refinement, and a pass with both ends stops the search early.
            if (single && edges.size() > checkedEdges) {
                checkedEdges = edges.size();
                if (Track::HasGoodEdges(edges)) {
                    std::vector<PassData> early = ProcessTrackEdges(s, edges, t1, t2, includeMax);
                    if (HasCompletePass(early)) return early;
                }
            }
            // The step is cut to t2 and the test comes before it, so t2 itself is sampled before
            // the loop ends.
            if (t >= t2) break;
            t = std::min(t + Track::DeltaTime(e), t2);
        }
    } catch (const DecayException&) {
        decayed = true;
    }
    // The edge still open at the end of the window or at the decay is kept as well.
    if (edge) edges.push_back(*edge);
    double decayMpe = 0;
    if (decayed) {
        // A known decay time becomes the end of the window. Without one the decay is placed at t1
        // and the window shrinks to nothing, so no passes are built from the edges.
        if (auto d = Utility::CalcDecayTime(s.orbit, t1, t2)) {
            t2 = *d;
            decayMpe = *d;
        } else {
            decayMpe = t1;
            t2 = t1;
        }
    }
    std::vector<PassData> passes;
    if (t1 != t2) passes = ProcessTrackEdges(s, edges, t1, t2, includeMax);
    // The decay record must come last: CalcPassData looks for it at the back of the list.
    if (decayed) passes.emplace_back(decayMpe);
    return passes;
}

void CheckWindow(double t1, double t2) {
    if (t1 >= t2) throw std::invalid_argument("Start time must be prior to Stop time");
}

} // namespace

bool Track::TrackEdge::IsZeroCrossing() const {
    // A single point has no second sign to compare and crosses only when it lies exactly on the
    // horizon.
    if (IsPoint()) return FirstPoint().second == 0.0;
    return Sign(FirstPoint().second) != Sign(LastPoint().second);
}

// The second point sets the direction of an edge, so a single point accepts any elevation. An
// equal elevation closes a rising edge but extends one that is not rising.
bool Track::TrackEdge::IsSameSlope(double elevation) const {
    if (Count() == 1) return true;
    return IsRising() ? elevation > LastPoint().second : elevation <= LastPoint().second;
}

// Brackets the crossing by the last point before the horizon and the first beyond it: a rising
// edge of -3, -1 and 2 is interpolated between -1 and 2. Without a crossing the result is NaN,
// which the caller counts as a failed refinement.
double Track::TrackEdge::EstZero() const {
    if (!IsZeroCrossing()) return kNaN;
    if (IsPoint()) return FirstPoint().first;
    const bool rising = IsRising();
    const Point* below = nullptr;
    const Point* beyond = nullptr;
    for (const Point& p : mPoints) {
        if (rising ? p.second <= 0 : p.second >= 0) below = &p;
    }
    for (const Point& p : mPoints) {
        if (rising ? p.second > 0 : p.second < 0) {
            beyond = &p;
            break;
        }
    }
    // An edge ending exactly on the horizon has nothing beyond it: that end is the crossing.
    if (!beyond) return LastPoint().first;
    if (!below) return FirstPoint().first;
    return InterpolateZero(*below, *beyond);
}

// With -1 at minute 10 and 3 at minute 11 the result is 10 + 1 / 4 = 10.25. The second point from
// EstZero is never 0, so the sum is positive.
double Track::TrackEdge::InterpolateZero(const Point& p1, const Point& p2) {
    const double a = std::abs(p1.second), b = std::abs(p2.second);
    return p1.first + (p2.first - p1.first) * a / (a + b);
}

// Minutes until the next sample: short near the horizon, where crossings happen, and long far
// below it. An elevation of 3 degrees gives 0.25 and -50 gives 15. Each test relies on the earlier
// ones having failed, so their order matters.
double Track::DeltaTime(double radEl) {
    const double deg = radEl * kDegPerRad;
    if (deg < 0) {
        if (deg > -5) return 0.25;
        if (deg > -10) return 1;
        if (deg > -20) return 2.5;
        if (deg > -30) return 5;
        if (deg > -45) return 10;
        if (deg > -60) return 15;
        if (deg > -75) return 20;
        return 30;
    }
    if (deg > 75) return 3.5;
    if (deg > 60) return 3;
    if (deg > 45) return 2.5;
    if (deg > 30) return 2;
    if (deg > 15) return 1.5;
    if (deg > 10) return 1;
    if (deg > 5) return 0.5;
    return 0.25;
}

// Bisects on the sign of the difference between two points either side of the middle, which needs
// a single extremum of the wanted kind between t1 and t2.
double Track::FindLocalMinMax(const Sgp4Orbit& orbit, const VisualAltitudeDelegate& elevation, double t1, double t2,
                              bool findMax) {
    const double probeCap = orbit.PeriodMinutes() / 60.0 > 225.0 ? 0.16666666666666666 : 0.008333333333333333;
    // At most a tenth of the span, so the first probes stay well inside it.
    const double h = std::min((t2 - t1) / 10.0, probeCap);
    try {
        double m = (t1 + t2) / 2;
        // Ends when half the bracket is under 0.125 s; a bracket of 3 minutes takes at most ten
        // halvings.
        while (t2 - m >= 0.0020833333333333333) {
            const double d = elevation(m + h) - elevation(m - h);
            // A difference this small means the curve is level around m, which is then taken as
            // the extremum.
            if (std::abs(d) < 1e-6) return m;
            // When searching for a maximum, a falling curve puts the peak earlier, so the later
            // half is dropped; for a minimum the same sign drops the earlier half.
            if ((d < 0) == findMax) t2 = m;
            else t1 = m;
            m = (t1 + t2) / 2;
        }
        return m;
    } catch (const DecayException&) {
        return kNaN;
    }
}

// Looks for a rising crossing followed by a falling one, the least that a complete pass needs.
bool Track::HasGoodEdges(const std::vector<TrackEdge>& edges) {
    bool rising = false;
    for (const auto& edge : edges) {
        if (!IsCandidate(edge)) continue;
        if (edge.IsRising()) rising = true;
        else if (rising && edge.IsFalling()) return true;
    }
    return false;
}

std::vector<PassData> Track::CalcPassData(const Site& site, const Sgp4Orbit& sat, double t1, double t2, bool includeMax,
                                          bool useParallel) {
    CheckWindow(t1, t2);
    const Sampler sampler = SiteSampler(site, sat);
    int tiles = 1;
    // A window of 300 minutes makes ceil(300 / 128) = 3 tiles, the last of them 44 minutes long.
    if (useParallel && t2 - t1 >= kTileMinutes && std::thread::hardware_concurrency() > 1)
        tiles = static_cast<int>(std::ceil((t2 - t1) / kTileMinutes));
    // Keyed by tile index, so the join below runs in time order whichever tile finishes first.
    std::map<int, std::vector<PassData>> byTile;
    std::mutex lock;
    try {
        Engine::ParallelFor(
            0, tiles,
            [&](int i, Engine::ParallelLoopState& state) {
                const double from = t1 + kTileMinutes * i;
                // The last tile ends exactly at t2 instead of at a multiple of the tile length.
                const double to = i == tiles - 1 ? t2 : t1 + kTileMinutes * (i + 1);
                std::vector<PassData> passes = PassDataWorker(sampler, from, to, includeMax, false);
                if (passes.empty()) return;
                if (passes.back().IsDecayed()) state.Break();
                // Guards only the map; the sampling above runs outside the lock.
                std::lock_guard<std::mutex> guard(lock);
                byTile.emplace(i, std::move(passes));
            },
            tiles == 1 ? 1u : 0u);
    } catch (const PropagationException&) {
        throw PropagationException();
    }
    std::vector<PassData> result;
    for (auto& [index, passes] : byTile) {
        for (auto& pass : passes) {
            // Whatever follows a decay is discarded, including results of later tiles that had
            // already run.
            if (!result.empty() && result.back().IsDecayed()) return result;
            // Joins a pass cut by a tile boundary: with t1 = 0, an AOS at 120 from the first tile
            // and a LOS at 135 from the second become one pass.
            if (result.empty() || !result.back().Merge(pass)) result.push_back(std::move(pass));
        }
    }
    return result;
}

std::vector<PassData> Track::CalcPassData(const Station& station, const Sgp4Orbit& sat, double t1, double t2,
                                          bool includeMax, bool includeSegments, bool useParallel) {
    // The cast selects the overload for a Site. Segments are computed after the tiles are joined,
    // so they cover the whole pass.
    std::vector<PassData> passes =
        CalcPassData(static_cast<const Site&>(station), sat, t1, t2, includeMax, useParallel);
    if (includeSegments)
        for (auto& pass : passes)
            if (!pass.IsDecayed()) pass.CalcPassSegments(station, sat, t1, t2);
    return passes;
}

std::vector<PassData> Track::CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4Orbit& sat, double t1,
                                          double t2, bool includeMax, bool single) {
    CheckWindow(t1, t2);
    // Only an elevation is known here, so azimuths are recorded as 0, and a crossing that does not
    // refine is dropped instead of raising.
    const Sampler sampler{altitude, [](double) { return 0.0; }, sat, true};
    try {
        return PassDataWorker(sampler, t1, t2, includeMax, single);
    } catch (const PropagationException&) {
        // A propagation failure gives an empty list here, while the overload for a Site raises it
        // to the caller.
        return {};
    }
}

} // namespace Morvane::Astronomy::Norad
