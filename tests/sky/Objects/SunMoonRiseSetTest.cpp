#include "astronomy/AstroDate.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/sky/EngineReference.h"
#include "tests/sky/RealSkyFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using SkyTestSupport::Num;
using SkyTestSupport::Place;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026 January 1, 0h UTC

// Every 5th day of 2026 with the solstices, equinoxes and the summer-time
// changes of the places (Europe, Australia and Lord Howe Island), at noon UTC.
std::vector<double> Days() {
    std::vector<double> days;
    for (int d = 0; d < 365; d += 5) days.push_back(kJan1 + d + 0.5);
    for (int d : {78, 87, 94, 171, 265, 276, 297, 354}) days.push_back(kJan1 + d + 0.5);
    return days;
}

struct Miss {
    int body;
    double jd;
    std::string what;
    bool atDayEnd; // within a minute of the day's start or end, where "today's" event is ambiguous
};

using SunMoonRiseSet = SkyTestSupport::RealSky;

// Rise, set, transit and the day's highest altitude of the Sun and the Moon
// against ephem, refraction taken at the upper limb. Where the two disagree
// on whether an event exists, or by more than a minute, the body must be
// grazing the horizon: ephem's limb within 1' of it at our time. Events
// found by both are checked against astronomy-engine's SearchRiseSet too.
TEST_F(SunMoonRiseSet, AgreeWithEphemOrGrazeTheHorizon) {
    const auto days = Days();
    const double dip = SkyTestSupport::HorizonDip();
    for (const Place& place : SkyTestSupport::ReferencePlaces()) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        std::vector<std::string> args = {"days", Num(place.latitude), Num(place.longitude), Num(dip)};
        for (double jd : days) args.push_back(Num(SkyObjectCalculator::DayStart(jd, zone)));
        const auto ref = SkyTestSupport::Reference(args, 8 * days.size());
        if (ref.size() != 8 * days.size()) return;
        std::vector<std::string> engineArgs = {"riseset", Num(place.latitude), Num(place.longitude)};
        engineArgs.insert(engineArgs.end(), args.begin() + 4, args.end());
        std::string engineError;
        const auto engine = SkyTestSupport::RunEngineReference(engineArgs, engineError);
        ASSERT_EQ(engine.size(), 4 * days.size()) << engineError;
        auto nav = NavigatorAt(place);
        std::vector<Miss> misses;
        std::vector<double> culminations[2]; // inside the day, of a passage that rose in it
        std::size_t k = 0, day = 0;
        for (double jd : days) {
            const double d0 = SkyObjectCalculator::DayStart(jd, zone);
            for (int b = 0; b < 2; ++b) {
                SkyObject& body = b == 0 ? static_cast<SkyObject&>(Sun()) : Moon();
                const double refRise = ref[k], refSet = ref[k + 1], refTransit = ref[k + 2], refMax = ref[k + 3];
                k += 4;
                const std::string where = std::string(place.name) + (b == 0 ? " Sun " : " Moon ") + Num(d0);
                const double rise = SkyObjectCalculator::GetTodayRiseTime(body, jd, *nav, zone);
                const double set = SkyObjectCalculator::GetTodaySetTime(body, jd, *nav, zone, 0);
                const Appearance today = SkyObjectCalculator::GetTodayAppearance(body, jd, *nav, zone);
                auto check = [&](double ours, double theirs, const char* what) {
                    if ((ours == 0) != (theirs == 0) || std::fabs(ours - theirs) > kMinute) {
                        const double t = ours != 0 ? ours : theirs;
                        const bool atEnd = std::fabs(t - d0) < kMinute || std::fabs(t - d0 - 1) < kMinute;
                        misses.push_back({b, t, where + " " + what, atEnd});
                    }
                };
                check(rise, refRise, "rise");
                check(set, refSet, "set");
                // astronomy-engine too, where the body does not graze (its
                // refraction differs from ours by a few seconds of arc).
                const std::size_t e = 4 * day + 2 * b;
                for (const auto& [ours, theirs] : {std::pair(rise, engine[e]), std::pair(set, engine[e + 1])}) {
                    // A day's first event right on its start is ambiguous: the reference
                    // may count it to the day before.
                    if (ours == 0 || theirs == 0 || std::fabs(ours - d0) < kMinute) continue;
                    const double rate = std::fabs(body.GetCorrectedAltitude(ours + kMinute, *nav) -
                                                  body.GetCorrectedAltitude(ours, *nav));
                    if (rate > 2.0 / 60) {
                        EXPECT_NEAR(ours, theirs, kMinute) << where << " (astronomy-engine)";
                    }
                }
                // Today's appearance rises inside the day (or not at all).
                if (today.rise != 0 && today.rise < d0 + 1) check(today.rise, refRise, "appearance rise");
                if (today.set != 0 && today.set < d0 + 1 && refSet > today.rise)
                    check(today.set, refSet, "appearance set");
                if (refTransit != 0 && refTransit > d0 + 0.01 && refTransit < d0 + 0.99) {
                    EXPECT_NEAR(SkyObjectCalculator::MeridianTime(body, d0, *nav), refTransit, 30.0 / 86400) << where;
                }
                EXPECT_NEAR(SkyObjectCalculator::GetMaximalRise(body, jd, *nav, zone), refMax, 0.05) << where;
                if (today.max > d0 + 0.01 && today.max < d0 + 0.99 && today.rise >= d0)
                    culminations[b].push_back(today.max);
            }
            ++day;
        }
        // ephem's altitude at our culmination is within 2" of the top of the
        // parabola through it and ephem's altitudes a quarter hour either side.
        for (int b = 0; b < 2; ++b) {
            std::vector<std::string> altArgs = {"alt", Num(place.latitude), Num(place.longitude), b ? "moon" : "sun"};
            for (double t : culminations[b])
                for (double dt : {-0.01, 0.0, 0.01}) altArgs.push_back(Num(t + dt));
            const auto alt = SkyTestSupport::Reference(altArgs, 3 * culminations[b].size());
            for (std::size_t i = 0; 3 * i + 2 < alt.size(); ++i) {
                const double before = alt[3 * i], at = alt[3 * i + 1], after = alt[3 * i + 2];
                const double slope = (after - before) / 2, curve = (after + before - 2 * at) / 2;
                ASSERT_LT(curve, 0) << place.name << " " << Num(culminations[b][i]);
                EXPECT_LT(-slope * slope / (4 * curve), 2.0 / 3600)
                    << place.name << (b ? " Moon " : " Sun ") << Num(culminations[b][i]);
            }
        }
        // The misses must be grazes: ephem's limb at our time sits on the horizon.
        for (int b = 0; b < 2; ++b) {
            std::vector<std::string> limbArgs = {"limb", Num(place.latitude), Num(place.longitude), b ? "moon" : "sun"};
            std::vector<const Miss*> mine;
            for (const auto& m : misses)
                if (m.body == b) limbArgs.push_back(Num(m.jd)), mine.push_back(&m);
            if (mine.empty()) continue;
            const auto limb = SkyTestSupport::Reference(limbArgs, 2 * mine.size());
            for (std::size_t i = 0; i < mine.size() && 2 * i + 1 < limb.size(); ++i) {
                if (!mine[i]->atDayEnd) {
                    EXPECT_LT(std::fabs(limb[2 * i + 1]), 2.0 / 60) << mine[i]->what << ": not grazing";
                }
                EXPECT_LT(std::fabs(limb[2 * i] - dip), 1.0 / 60) << mine[i]->what << " " << Num(mine[i]->jd);
            }
        }
    }
}

// Inside the polar circle in 2026 (UTC days): the Moon stays up from 1 to 4
// January and down from 13 to 19 January; the Sun stays above +3.08 on the
// summer solstice and below -3.08 on the winter one (ephem: -3.088 at 10:42).
TEST_F(SunMoonRiseSet, TromsoCircumpolarDaysGiveAllZeroRecords) {
    const Place& tromso = SkyTestSupport::ReferencePlaces()[4];
    const auto& utc = AstronomyTimeZoneInfo::Utc();
    auto nav = NavigatorAt(tromso);
    struct Case {
        const char* what;
        SkyObject* body;
        int firstDay, lastDay; // days of 2026 from 0
        double minAltitude, maxAltitude;
    };
    const Case cases[] = {
        {"Moon up", &Moon(), 0, 3, -0.3, 90},
        {"Moon down", &Moon(), 12, 18, -90, 0},
        {"Sun midsummer", &Sun(), 171, 171, 3.08, 90},
        {"Sun midwinter", &Sun(), 354, 354, -90, -3.08},
    };
    for (const auto& c : cases)
        for (int d = c.firstDay; d <= c.lastDay; ++d) {
            const double jd = kJan1 + d + 0.5;
            EXPECT_TRUE(SkyObjectCalculator::GetTodayAppearance(*c.body, jd, *nav, utc).IsEmpty()) << c.what << d;
            EXPECT_EQ(SkyObjectCalculator::GetTodayRiseTime(*c.body, jd, *nav, utc), 0) << c.what << d;
            EXPECT_EQ(SkyObjectCalculator::GetTodaySetTime(*c.body, jd, *nav, utc, 0), 0) << c.what << d;
            const double top = SkyObjectCalculator::GetMaximalRise(*c.body, jd, *nav, utc);
            EXPECT_LE(top, c.maxAltitude) << c.what << d;
            EXPECT_GE(top, c.minAltitude) << c.what << d;
        }
    // The winter Sun culminates near 10:42 UTC.
    const double noon = SkyObjectCalculator::GetCulminationTime(Sun(), *nav, kJan1 + 354, kJan1 + 355, 1);
    EXPECT_NEAR(noon, kJan1 + 354 + (10 + 42.0 / 60) / 24, 3 * kMinute);
}

} // namespace
