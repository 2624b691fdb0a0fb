#include "sky/PlanetaryAlignments/PlanetaryAlignmentsCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using namespace Morvane::PlanetaryAlignments;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Info = PlanetaryAlignmentInfo;
using Skip = SkippablePlanets;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026-01-01 00:00 UTC

struct Ref {
    double start, end, limit, min, minJd;
    std::vector<std::int32_t> ids;
};

// alignments_reference.js over astronomy-engine, the local days given by their midnights.
std::vector<Ref> Reference(const SkyTestSupport::Place& place, double minAltitude,
                           const std::vector<ConditionInfo>& conditions, const std::vector<double>& midnights,
                           bool merged) {
    std::string list;
    for (const auto& c : conditions)
        list += (list.empty() ? "" : ",") + std::to_string(c.PlanetCount) + ":" + std::to_string(c.LimitAngle) + ":" +
                std::to_string(static_cast<int>(c.SkippablePlanets));
    std::string command = std::string(merged ? "" : "NOCTILO_ALIGNMENTS_RAW=1 ") +
                          "NOCTILO_SKYREF_DIR='" NOCTILO_SKYREF_DIR "' '" NOCTILO_NODE "' " NOCTILO_SOURCE_DIR
                          "/tests/sky/PlanetaryAlignments/alignments_reference.js " +
                          SkyTestSupport::Num(place.latitude) + " " + SkyTestSupport::Num(place.longitude) + " " +
                          SkyTestSupport::Num(minAltitude) + " " + list;
    for (double m : midnights) command += " " + SkyTestSupport::Num(m);
    std::string error;
    const auto v = SolarTestSupport::RunNumbers(command, error);
    EXPECT_TRUE(error.empty()) << "astronomy-engine script failed (the build installs it): " << error;
    std::vector<Ref> out;
    for (std::size_t i = 0; i + 6 <= v.size();) {
        Ref r{v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], {}};
        const auto n = static_cast<std::size_t>(v[i + 5]);
        for (std::size_t k = 0; k < n && i + 6 + k < v.size(); ++k)
            r.ids.push_back(static_cast<std::int32_t>(v[i + 6 + k]));
        i += 6 + n;
        out.push_back(std::move(r));
    }
    return out;
}

class AlignmentsAgainstReference : public SkyTestSupport::RealSky {
protected:
    // The year as the planets panel computes it: 30-day portions, then one merge.
    std::vector<Info> Year(const SkyTestSupport::Place& place, double minAltitude,
                           const std::vector<ConditionInfo>& conditions, std::vector<double>& midnights, bool merged) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        PlanetaryAlignmentsCalculator calc(
            std::make_shared<Morvane::Sky::SkyCalculator::SkyObjectCache>(provider_.get()));
        EXPECT_TRUE(calc.SetLocation(
            std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0), &zone,
            std::shared_ptr<Morvane::Sky::INavigator>(NavigatorAt(place).release())));
        double jd = TimeUtils::StartOfDay(kJan1 + 0.5, zone);
        midnights = {jd};
        for (int d = 0; d < 365; ++d) midnights.push_back(TimeUtils::StartOfDay(midnights.back() + 1.5, zone));
        std::vector<Info> all;
        for (int first = 0; first < 365; first += 30) {
            const int days = std::min(30, 365 - first);
            auto part = calc.CalculatePlanetaryAlignments(midnights[first] + 0.5, days, minAltitude, kMinute, kMinute,
                                                          conditions);
            EXPECT_TRUE(part);
            if (part) all.insert(all.end(), part->begin(), part->end());
        }
        if (!merged) {
            // The twins of Uranus-or-Neptune conditions once, as the reference prints them.
            std::vector<Info> once;
            for (const auto& a : all)
                if (std::none_of(once.begin(), once.end(), [&](const Info& o) { return o.Equals(a); }))
                    once.push_back(a);
            return once;
        }
        auto joined = calc.MergeAlignments(all);
        return joined ? *joined : std::vector<Info>{};
    }

    static std::string Show(double start, double end, double limit, double min, const std::vector<std::int32_t>& ids) {
        std::ostringstream s;
        s.precision(12);
        s << start << ".." << end << " limit " << limit << " min " << min << " ids";
        for (auto id : ids) s << " " << id;
        return s.str();
    }

    // Every record of one side matches one of the other: the same limit and
    // planets, start and end within 2 minutes, the smallest span within 0.05°
    // and the planets in the same order. Unmerged, a record may be missing on
    // one side when it lasts at most `graze` days: all planets up at night
    // for a minute or two after sunset, where the two Sun and refraction
    // models disagree by about that much.
    void Compare(const SkyTestSupport::Place& place, double minAltitude, const std::vector<ConditionInfo>& conditions,
                 std::size_t atLeast, bool merged, double graze) {
        std::vector<double> midnights;
        const auto ours = Year(place, minAltitude, conditions, midnights, merged);
        const auto ref = Reference(place, minAltitude, conditions, midnights, merged);
        ASSERT_GE(ref.size(), atLeast) << place.name;
        std::vector<bool> used(ours.size());
        for (const auto& r : ref) {
            const std::set<std::int32_t> ids(r.ids.begin(), r.ids.end());
            std::size_t found = ours.size();
            for (std::size_t i = 0; i < ours.size(); ++i) {
                if (used[i] || ours[i].Angle != r.limit) continue;
                if (std::set<std::int32_t>(ours[i].PlanetIds->begin(), ours[i].PlanetIds->end()) != ids) continue;
                if (std::fabs(ours[i].StartJd - r.start) > 2 * kMinute) continue;
                found = i;
                break;
            }
            const std::string what = std::string(place.name) + " " + Show(r.start, r.end, r.limit, r.min, r.ids);
            if (found == ours.size()) {
                if (r.end - r.start > graze) ADD_FAILURE() << "missing: " << what;
                continue;
            }
            used[found] = true;
            const Info& o = ours[found];
            EXPECT_NEAR(o.EndJd, r.end, 2 * kMinute) << what;
            // A smallest span on the first or last minute of a record is where the
            // span still changes fast and the two sample grids (the record's own
            // start here, whole minutes there) see it up to a minute apart.
            const bool atEdge = r.minJd - r.start < 1.5 * kMinute || r.end - r.minJd < 1.5 * kMinute;
            EXPECT_NEAR(o.MinAngle, r.min, atEdge ? 0.35 : 0.05) << what << (atEdge ? " (at an edge)" : "");
            EXPECT_EQ(*o.PlanetIds, r.ids) << what;
        }
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (!used[i] && ours[i].EndJd - ours[i].StartJd > graze)
                ADD_FAILURE() << "not in the reference: " << place.name << " "
                              << Show(ours[i].StartJd, ours[i].EndJd, ours[i].Angle, ours[i].MinAngle,
                                      *ours[i].PlanetIds);
    }
};

// Berlin, 2026: three planets within 15° without Uranus and Neptune, 10° up.
TEST_F(AlignmentsAgainstReference, BerlinThreePlanetsWithin15Degrees) {
    Compare(SkyTestSupport::ReferencePlaces()[0], 10, {{3, 15, Skip::UranusAndNeptune}}, 1, true, 0);
}

// The planets panel's six conditions at 5°, at Berlin and Sydney through 2026.
TEST_F(AlignmentsAgainstReference, ThePlanetsPanelYearAtBerlinAndSydney) {
    const std::vector<ConditionInfo> panel = {
        {3, 30, Skip::UranusAndNeptune}, {4, 60, Skip::UranusOrNeptune}, {5, 90, Skip::None},
        {5, 120, Skip::UranusOrNeptune}, {6, 180, Skip::None},           {7, 180, Skip::None}};
    for (int p : {0, 2}) Compare(SkyTestSupport::ReferencePlaces()[p], 5, panel, 30, false, 3 * kMinute);
}

} // namespace
