/*
 * Tests lunar occultations of a star and a planet against spans computed by astronomy-engine, then
 * a few smaller calculator queries on events, station crews and meteor showers. For an occultation
 * the calculator searches a long window, the reference script a single day, and CheckOne brings
 * the two together around a roughly known time. The later tests mainly fix what happens with
 * unusable input, where the answer is an empty result.
 */
#include "astronomy/AstroConstants.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/Objects/CatalogueSupport.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Json;
using Morvane::Astronomy::AstroConstants;
using SkyTestSupport::Num;
using SkyTestSupport::Place;
using Obj = CalendarEventObject;

constexpr double kMinute = 1.0 / 1440;
// 2026 January 1, 0h UTC.
constexpr double kJan1 = 2461041.5;

class Occultations : public SkyTestSupport::RealSky {
protected:
    std::unique_ptr<Calculator> CalculatorAt(const Place& place) {
        return SkyTestSupport::PlacedCalculator(provider_.get(), place, NavigatorAt(place));
    }
    // The reference spans of a body behind the Moon over [from, to].
    std::vector<double> Reference(const Place& place, const std::string& body, double ra, double dec,
                                  double bodyRadiusKm, double from, double to) {
        // Radii are stored in Earth radii and the script takes kilometres, hence the conversion
        // for the Moon. The result is a flat list of start and end times in pairs.
        return SkyTestSupport::CalcEngine({"occult", Num(place.latitude), Num(place.longitude), body, Num(ra), Num(dec),
                                           Num(Moon().Radius * AstroConstants::EarthRadiusKM), Num(bodyRadiusKm),
                                           Num(from), Num(to)});
    }
};

struct Expected {
    double start, end; // UTC Julian dates, about
};

// Picks the found event that starts within 0.05 day, or 72 minutes, of the expected time, then
// compares it with the reference span that starts equally close. The rough times only select the
// event; accuracy is judged against the reference, to 2 minutes.
void CheckOne(const Calculator::Events& found, const std::vector<double>& ref, Expected about, const Obj& object) {
    ASSERT_TRUE(found);
    const CalendarEvent* hit = nullptr;
    for (const auto& e : *found)
        if (std::fabs(e.StartDate - about.start) < 0.05) hit = &e;
    ASSERT_TRUE(hit) << "no occultation near " << Num(about.start);
    EXPECT_NEAR(hit->EndDate, about.end, 0.05);
    EXPECT_EQ(hit->Type, CalendarEventType::Occultation);
    // The hidden body comes first and the Moon second.
    EXPECT_EQ(hit->Objects, (std::vector<Obj>{object, Obj::Moon}));
    bool matched = false;
    for (std::size_t i = 0; i + 1 < ref.size(); i += 2)
        if (std::fabs(ref[i] - hit->StartDate) < 0.05) {
            // Without this flag a reference with no span nearby would skip the two comparisons
            // below and pass unnoticed.
            matched = true;
            EXPECT_NEAR(hit->StartDate, ref[i], 2 * kMinute);
            EXPECT_NEAR(hit->EndDate, ref[i + 1], 2 * kMinute);
        }
    EXPECT_TRUE(matched) << "astronomy-engine has no span there";
    // Looks at the whole list, not just the chosen event: starts must never go backwards.
    for (std::size_t i = 1; i < found->size(); ++i) EXPECT_LE((*found)[i - 1].StartDate, (*found)[i].StartDate);
}

TEST_F(Occultations, RegulusAtBerlinIn2026) {
    const auto regulus = SkyTestSupport::StarByHip(*db_, "49669");
    ASSERT_TRUE(regulus);
    const Obj star(SkyObjectType::Star, regulus->Id);
    const Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    auto calculator = CalculatorAt(berlin);
    const auto found = calculator->CalcLunarOccultations(&star, kJan1, 365);
    // 2026-03-29, about 18:35 to 19:35 UTC.
    const double day = 2461128.5;
    // A star is a point, so its radius is 0, and its place in the sky is passed in explicitly.
    const auto ref = Reference(berlin, "star", regulus->Ra, regulus->Dec, 0, day, day + 1);
    CheckOne(found, ref, {day + 18.58 / 24, day + 19.58 / 24}, star);
    // The same star through the visibility search of an event around it.
    CalendarEvent event(CalendarEventType::Occultation, day + 0.7, day + 0.85, std::vector<Obj>{Obj::Moon, star});
    // The event runs from 16:48 to 20:24 UTC, wider than the occultation itself, yet the result
    // must start at the reference's first contact. That shows the search finds the contact and
    // does not echo the event's start. Of the two objects just the Moon remains in the result.
    const auto visible = calculator->CalcOccultationVisibility(event, 0);
    ASSERT_TRUE(visible);
    EXPECT_EQ(visible->Objects, std::vector<Obj>{Obj::Moon});
    EXPECT_NEAR(visible->StartDate, ref.at(0), 2 * kMinute);
    EXPECT_TRUE(visible->AssociatedInfo().empty());
}

TEST_F(Occultations, JupiterAtNewYorkInOctober2026) {
    const Place newYork{"New York", 40.7128, -74.006, "America/New_York"};
    auto calculator = CalculatorAt(newYork);
    const double from = 2461300.5; // 2026 September 25
    // Twenty days reach 2461320.5, so the whole of October 6 lies inside the search.
    const auto found = calculator->CalcLunarOccultations(&Obj::Jupiter, from, 20);
    const double day = 2461319.5; // 2026-10-06, about 08:25 to 09:30 UTC
    // The script knows the planet by name, so the coordinates are left at zero; the last body
    // argument is its radius in km.
    const auto ref = Reference(newYork, "Jupiter", 0, 0, 71492, day, day + 1);
    CheckOne(found, ref, {day + 8.42 / 24, day + 9.5 / 24}, Obj::Jupiter);
}

TEST_F(Occultations, EventsWithoutAnOccultedObjectGiveNothing) {
    auto calculator = CalculatorAt({"Berlin", 52.52, 13.405, "Europe/Berlin"});
    // The Moon cannot hide the Earth, so this pair leaves nothing to search for. The same event is
    // then altered step by step: first without objects, then with a usable pair but the wrong
    // type.
    CalendarEvent event(CalendarEventType::Occultation, 2461128.8, 0, std::vector<Obj>{Obj::Earth, Obj::Moon});
    EXPECT_FALSE(calculator->CalcOccultationVisibility(event, 0));
    event.Objects = std::nullopt;
    EXPECT_FALSE(calculator->CalcOccultationVisibility(event, 0));
    event.Type = CalendarEventType::Conjunction;
    event.Objects = std::vector<Obj>{Obj::Moon, Obj::Jupiter};
    EXPECT_FALSE(calculator->CalcOccultationVisibility(event, 0));
    EXPECT_FALSE(calculator->CalcLunarOccultations(nullptr, kJan1, 1));
    // A star has no disc, so its size must be zero whatever the date; the Moon's comes in radians
    // and is about half a degree.
    const auto star =
        (*calculator->GetAngularSizeFunc(Obj(SkyObjectType::Star, SkyTestSupport::StarByHip(*db_, "49669")->Id)));
    EXPECT_EQ(star(kJan1), 0);
    EXPECT_EQ(star(kJan1 + 100), 0);
    EXPECT_NEAR((*calculator->GetAngularSizeFunc(Obj::Moon))(kJan1)*180 / 3.14159265, 0.52, 0.05);
}

// An event without an end (0) or lasting half an hour gets a margin of 1/6 day, or 4 hours. One of
// two hours gets 0.0125 day, or 18 minutes.
TEST(OccultationMargins, AroundTheEvent) {
    struct Case {
        double start, end, margin;
    } cases[] = {{100, 0, 1.0 / 6}, {100, 100 + 0.5 / 24, 1.0 / 6}, {100, 100 + 2.0 / 24, 0.0125}};
    for (const auto& c : cases)
        EXPECT_EQ(
            Calculator::OccultationMargin(CalendarEvent(CalendarEventType::Occultation, c.start, c.end, std::nullopt)),
            c.margin);
}

// A mission from March to September 2024. The days are Json values rather than integers so that a
// test can pass a number of another kind.
Json Mission(Json startDay, Json finishDay, Json crew) {
    return Json{{"startYear", 2024}, {"startMonth", 3},        {"startDay", startDay}, {"finishYear", 2024},
                {"finishMonth", 9},  {"finishDay", finishDay}, {"crew", crew}};
}

TEST(IssCrew, CurrentMissionByMidnightDates) {
    // The second entry is a plain string, which must be passed over without spoiling the search.
    const Json missions = Json::array({Mission(1, 1, Json::array({"A", "B"})), "not a mission"});
    const double aug31at23 = 2460554.5 - 1.0 / 24; // 2024-08-31 23:00 UTC
    EXPECT_EQ(Calculator::IssCrew(&missions, aug31at23), Json::array({"A", "B"}));
    // A mission ends at 0h of its finish day: an hour earlier the crew is still found, at midnight
    // no longer.
    EXPECT_FALSE(Calculator::IssCrew(&missions, 2460554.5));        // 2024-09-01 00:00 UTC
    EXPECT_FALSE(Calculator::IssCrew(&missions, 2460370.5 - 1e-6)); // before 2024-03-01
    // The finish day written as 1.0 names the same date but is not an integer in Json, and the
    // mission is ignored.
    const Json doubled = Json::array({Mission(1, 1.0, Json::array({"A"}))});
    EXPECT_FALSE(Calculator::IssCrew(&doubled, aug31at23));
    // Both missions cover the date. The second, which starts a day later and stands later in the
    // list, wins, and its crew comes back as stored, number included.
    const Json later = Json::array({Mission(1, 1, Json::array({"A"})), Mission(2, 1, Json::array({"C", 3}))});
    EXPECT_EQ(Calculator::IssCrew(&later, aug31at23), Json::array({"C", 3}));
    EXPECT_FALSE(Calculator::IssCrew(nullptr, aug31at23));
}

TEST(MeteorShowerDays, ReturnedAsStored) {
    SkyTestSupport::ScriptedCalculator sky;
    auto record = std::make_shared<Data::MeteorShower>();
    record->Id = 7, record->StartDay = 350, record->FinishDay = 10;
    sky.cache->Add(SkyObjectType::MeteorShower, 7, Meteor::Create(record));
    // The shower runs over the turn of the year, from day 350 to day 10. The pair is neither
    // sorted nor adjusted, so callers must expect a start larger than the finish.
    EXPECT_EQ(sky.calculator->GetMeteorShowerStaticStartFinishDay(Obj(SkyObjectType::MeteorShower, 7)),
              std::make_pair(350, 10));
    EXPECT_FALSE(sky.calculator->GetMeteorShowerStaticStartFinishDay(Obj::Mars));
}

} // namespace
