#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/Satellites/Satellite_Appearance.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"
#include "tests/sky/SkyCalculator/DayEventsFixture.h"
#include "tests/sky/SkyCalculator/IssFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using T = CalendarEventType;
using Special = TodaySpecialEventsCalculator;
using SkyTestSupport::kSpecialBerlin;
using SkyTestSupport::Num;

constexpr double kSecond = 1.0 / 86400;
// 2018-01-20 00:00 at Berlin; the element sets' epoch is that evening.
constexpr double kBerlinJan20 = 2458138.5 - 1.0 / 24;
// 2018-06-21 00:00 at Berlin (summer time).
constexpr double kBerlinJun21 = 2458290.5 - 2.0 / 24;

// The January station moved to midsummer (epoch 2018-06-21 00:00 UTC, node
// turned to 180 degrees), when Berlin's short nights keep its passes sunlit.
Morvane::Astronomy::Norad::ElementSet MidsummerIssSet() {
    const auto january = SkyTestSupport::IssSet();
    std::string l1 = january.Line1().substr(0, 68), l2 = january.Line2().substr(0, 68);
    l1.replace(18, 14, "18172.00000000");
    l2.replace(17, 8, "180.0000");
    const auto checksum = [](const std::string& line) {
        int sum = 0;
        for (char c : line) sum += c == '-' ? 1 : (c >= '0' && c <= '9' ? c - '0' : 0);
        return line + static_cast<char>('0' + sum % 10);
    };
    return *Morvane::Astronomy::Norad::ElementSet::Parse("ISS (ZARYA)", checksum(l1), checksum(l2), nullptr);
}

// ephem's first sunlit moment in each span, 0 for none.
std::vector<double> FirstSunlit(const Morvane::Astronomy::Norad::ElementSet& set, const std::vector<double>& spans) {
    std::ostringstream cmd;
    cmd.precision(12);
    cmd << "/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/sky/SkyCalculator/sat_sunlit.py '" << set.Line1() << "' '"
        << set.Line2() << "' " << kSpecialBerlin.latitude << ' ' << kSpecialBerlin.longitude;
    for (double v : spans) cmd << ' ' << v;
    std::string error;
    auto values = SolarTestSupport::RunNumbers(cmd.str(), error);
    EXPECT_TRUE(error.empty()) << "ephem failed (scripts/setup installs python3-ephem): " << error;
    return values;
}

class SpecialEventsSatellites : public SkyTestSupport::SpecialEventsRealSky {
protected:
    void TearDown() override {
        SkyObjectCalculator::SetSatelliteAppearances(nullptr);
        SpecialEventsRealSky::TearDown();
    }
    // A calculated summary of a day at Berlin (2018-01-20 unless told) with the station in its cache.
    std::shared_ptr<TodayData> IssSummary(double midnight = kBerlinJan20) {
        Now(midnight + 0.5);
        auto summary = SummaryAt(kSpecialBerlin, midnight);
        iss_ = SkyTestSupport::InstallIss(*calculator_->GetSkyObjectCache(), byId_.at(3), set_, kSpecialBerlin);
        EXPECT_TRUE(summary->RecalculateData());
        return summary;
    }
    Morvane::Astronomy::Norad::ElementSet set_ = SkyTestSupport::IssSet();
    std::shared_ptr<Satellite> iss_;
};

// Ten days of station passes: one that starts in the Earth's shadow becomes a
// clone from the moment it is sunlit (ephem's eclipse change within 10 s),
// its culmination recomputed inside and a second from the ends; a pass seen
// whole keeps its own culmination.
TEST_F(SpecialEventsSatellites, NotificationIssPassesCutToTheirSunlitStretch) {
    auto summary = IssSummary();
    Special special(summary);
    const auto list = special.LocalNotificationEvents(false, true);
    ASSERT_TRUE(list);
    const auto raw =
        calculator_->CalcEventsForPasses(Obj::Iss, summary->NowOrLocalNightJd(), 10, std::nullopt, 0, false, 0);
    ASSERT_TRUE(raw);
    const auto passes = summary->FilterIssEvents(*raw);
    ASSERT_GE(passes.size(), 3u);
    int cut = 0, whole = 0;
    std::vector<double> spans;
    std::vector<const CalendarEvent*> cuts;
    for (const auto& clone : *list) {
        EXPECT_EQ(clone.Type, T::AboveHorizon);
        const CalendarEvent* original = nullptr;
        for (const auto& p : passes)
            if (clone.StartDate >= p.StartDate - 1e-9 && clone.EndDate <= p.EndDate + 1e-9) original = &p;
        ASSERT_TRUE(original) << Num(clone.StartDate);
        const double culmination = clone.AssociatedInfo().at(CalendarEvent::CulminationJdKey).get<double>();
        if (clone.StartDate == original->StartDate && clone.EndDate == original->EndDate) {
            ++whole;
            EXPECT_EQ(culmination, original->AssociatedInfo().at(CalendarEvent::CulminationJdKey).get<double>());
        } else {
            ++cut;
            EXPECT_GE(culmination, clone.StartDate + kSecond - 1e-9);
            EXPECT_LE(culmination, clone.EndDate - kSecond + 1e-9);
            if (clone.StartDate > original->StartDate) {
                spans.insert(spans.end(), {original->StartDate, original->EndDate});
                cuts.push_back(&clone);
            }
        }
    }
    EXPECT_EQ(whole + cut, static_cast<int>(list->size()));
    ASSERT_GE(cuts.size(), 1u) << "no pass of the ten days starts in shadow";
    const auto lit = FirstSunlit(set_, spans);
    ASSERT_EQ(lit.size(), cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i]->StartDate, lit[i], 10 * kSecond);
    EXPECT_LE(list->size(), passes.size());
}

// At midsummer the passes are sunlit from rise to set (ephem agrees): each
// is kept whole, to within the sunlit search's second, with the pass's own
// culmination instead of one searched again.
TEST_F(SpecialEventsSatellites, APassLitEndToEndKeepsItsOwnCulmination) {
    set_ = MidsummerIssSet();
    auto summary = IssSummary(kBerlinJun21);
    Special special(summary);
    const auto list = special.LocalNotificationEvents(false, true);
    ASSERT_TRUE(list);
    const auto raw =
        calculator_->CalcEventsForPasses(Obj::Iss, summary->NowOrLocalNightJd(), 10, std::nullopt, 0, false, 0);
    ASSERT_TRUE(raw);
    const auto passes = summary->FilterIssEvents(*raw);
    int whole = 0;
    for (const auto& clone : *list) {
        const CalendarEvent* original = nullptr;
        for (const auto& p : passes)
            if (clone.StartDate >= p.StartDate - kSecond && clone.EndDate <= p.EndDate + kSecond) original = &p;
        ASSERT_TRUE(original) << Num(clone.StartDate);
        if (std::fabs(clone.StartDate - original->StartDate) > kSecond ||
            std::fabs(clone.EndDate - original->EndDate) > kSecond)
            continue;
        ++whole;
        const auto lit = FirstSunlit(set_, {original->StartDate, original->EndDate});
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_NEAR(lit[0], original->StartDate, kSecond + 1e-9) << "ephem finds the pass start in shadow";
        EXPECT_EQ(clone.AssociatedInfo().at(CalendarEvent::CulminationJdKey).get<double>(),
                  original->AssociatedInfo().at(CalendarEvent::CulminationJdKey).get<double>())
            << Num(clone.StartDate);
    }
    EXPECT_GE(whole, 1) << "no midsummer pass is lit end to end";
}

// A group's pass follows its leading satellite; a group whose leader the
// cache cannot build lets the pass through unchanged.
TEST_F(SpecialEventsSatellites, GroupsFollowTheirLeader) {
    auto summary = IssSummary();
    Special special(summary);
    auto& cache = *calculator_->GetSkyObjectCache();
    cache.Add(SkyObjectType::SatelliteGroup, 7,
              std::make_shared<SatelliteGroup>(7, "Stations", std::vector<std::int32_t>{25544}, iss_));
    cache.Add(SkyObjectType::SatelliteGroup, 8,
              std::make_shared<SatelliteGroup>(8, "Lost", std::vector<std::int32_t>{99999}, nullptr));
    const auto raw =
        calculator_->CalcEventsForPasses(Obj::Iss, summary->NowOrLocalNightJd(), 10, std::nullopt, 0, false, 0);
    const auto passes = summary->FilterIssEvents(*raw);
    ASSERT_FALSE(passes.empty());
    for (const auto& pass : passes) {
        std::optional<CalendarEvent> own, grouped, lost;
        const bool visible = special.IsPassVisible(pass, own);
        CalendarEvent asGroup = pass;
        asGroup.Objects = std::vector<Obj>{Obj(SkyObjectType::SatelliteGroup, 7)};
        EXPECT_EQ(special.IsPassVisible(asGroup, grouped), visible);
        if (visible) {
            EXPECT_EQ(grouped->StartDate, own->StartDate);
            EXPECT_EQ(grouped->EndDate, own->EndDate);
            EXPECT_EQ(grouped->Objects, asGroup.Objects);
        }
        asGroup.Objects = std::vector<Obj>{Obj(SkyObjectType::SatelliteGroup, 8)};
        EXPECT_TRUE(special.IsPassVisible(asGroup, lost));
        EXPECT_EQ(lost->StartDate, pass.StartDate);
    }
}

// The night's satellite passes from the gpredict records: each begins where
// ephem first finds the satellite sunlit (or at its rise), and no more than
// six of them.
TEST_F(SpecialEventsSatellites, NightSatellitePassesAreSunlitStretches) {
    const auto records = SkyTestSupport::GpredictSatelliteRecords();
    std::map<std::int32_t, std::pair<std::string, std::string>> lines;
    for (const auto& r : records) {
        const auto& tle = *std::static_pointer_cast<Data::Satellite>(r)->Tle;
        lines[r->Id] = {tle.Line1, tle.Line2};
    }
    provider_->Merge(&records);
    Satellite_Appearance::InstallAppearanceHook();
    Now(kBerlinJan20 + 0.5);
    auto summary = SummaryAt(kSpecialBerlin, kBerlinJan20);
    ASSERT_TRUE(summary->RecalculateData());
    Special special(summary);
    Special::SkyTodayParams params;
    params.SkyObjectTypes = std::set{SkyObjectType::Satellite};
    const auto night = special.SkyTodayPeriodOfInterest().second;
    ASSERT_TRUE(night);
    Special::PassSearchCounts counts;
    const auto passes = special.SkyTodayPasses(*night, summary->NowOrLocalNightJd(), &params, &counts);
    int satellites = 0;
    for (const auto& p : passes) {
        if (p.Objects->front().Type() != SkyObjectType::Satellite) continue;
        ++satellites;
        const auto& [a, b] = lines.at(p.Objects->front().Number());
        const auto set = Morvane::Astronomy::Norad::ElementSet::Parse("sat", a, b, nullptr);
        ASSERT_TRUE(set);
        const auto lit = FirstSunlit(*set, {p.StartDate - 30 * kSecond, p.EndDate});
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_GT(lit[0], 0) << p.Objects->front().Number();
        EXPECT_LE(lit[0], p.StartDate + 10 * kSecond) << p.Objects->front().Number();
    }
    EXPECT_GE(satellites, 1);
    EXPECT_LE(satellites, 6);
    EXPECT_GE(counts.satellites, satellites);
    // The kinds filter every group: nothing but satellites.
    EXPECT_EQ(satellites, static_cast<int>(passes.size()));
}

} // namespace
