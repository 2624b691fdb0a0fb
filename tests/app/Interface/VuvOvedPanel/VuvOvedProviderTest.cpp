/*
 * Checks a provider of daily sky events in three ways: against fixed texts and symbols, against
 * numbers from an external ephem script, and against its own answers at other times of the day.
 * The fixture hands the provider its Sun, Earth, navigator and place through a callback. The place
 * is held twice, once in the location provider with its zone and once in the navigator's observer,
 * and the two have to move together. Moving them raises no event, so a test that has already asked
 * for days must clear the cache or raise the event itself. The last test swaps the hand-built
 * provider for one made by the service registry.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Initializers/AppInitializerTypes.h"
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Noctilo::MilkyWayObject;
using Morvane::Noctilo::VuvOved::Symbols;
using Morvane::Noctilo::VuvOved::SymbolType;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceType;
using Morvane::Noctilo::VuvOved::VuvOvedDayType;
using Morvane::Noctilo::VuvOved::VuvOvedProvider;
using SkyTestSupport::Num;
using SkyTestSupport::Place;

// Times here are counted in days, so a tolerance of 3 * kMinute is about 0.0021.
constexpr double kMinute = 1.0 / 1440;
const Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
const Place kTromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};

// Indexes of the list.
enum Item { kSun = 0, kMoon = 1, kMilkyWay = 2, kMercury = 3, kVenus = 4, kMars = 5, kJupiter = 6, kUranus = 8 };

// The place of the test, with its zone; a move is announced like the sky core's.
class TestPlace : public Morvane::Sky::ILocationProvider {
public:
    using LocationPtr = Morvane::LocationService::LocationPtr;
    // Changes the stored place without raising changed_; a test that wants listeners to react
    // raises the event afterwards. A new Location object replaces the old one, so whoever still
    // holds the earlier pointer keeps the earlier coordinates.
    void MoveTo(const Place& place) {
        current_ = std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0);
        // Keeps the address of the returned zone and does not own it, so the zone object has to
        // outlive this place.
        zone_ = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
    }
    Morvane::Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    LocationPtr CurrentLocation() const override { return current_; }
    // Leaves zone_ as it was; MoveTo is the call that changes both together.
    void CurrentLocation(LocationPtr value) override { current_ = std::move(value); }
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    const AstronomyTimeZoneInfo& TimeZone() const override { return *zone_; }
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Morvane::Sky::LocationList> Locations(const std::string&) override { return nullptr; }
    LocationPtr NearestLocation(const Morvane::LocationService::Location&, double, const std::string&) override {
        return nullptr;
    }

private:
    LocationPtr current_;
    // Starts at UTC so that TimeZone() has something to dereference before the first MoveTo.
    // current_ is null until then.
    const AstronomyTimeZoneInfo* zone_ = &AstronomyTimeZoneInfo::Utc();
    Morvane::Sky::CurrentLocationChangedEventHandler changed_;
};

// Runs the reference script and returns the numbers it prints. A wrong count is recorded as a
// failure that does not stop the test, so callers check the size before they index the result.
std::vector<double> Ephem(const std::vector<std::string>& args, std::size_t expected) {
    std::string error;
    auto values = SolarTestSupport::RunReference("../app/Interface/VuvOvedPanel/vuvoved_reference.py", args, error);
    EXPECT_EQ(values.size(), expected) << "reference script failed (scripts/setup installs python3-ephem): " << error;
    return values;
}

// The provider over the generated catalogue's Sun, Earth and bodies, at a place of the test's choice.
class VuvOvedDayData : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // A skip or a fatal assertion in the base SetUp ends that function alone, so it is tested
        // for here before the catalogue is used.
        if (IsSkipped() || HasFatalFailure()) return;
        PlaceAt(kBerlin);
        // The callback reads the fixture's members when it runs, not when it is written, which is
        // why PlaceAt has to create the navigator first.
        provider_ = std::make_unique<VuvOvedProvider>([this] {
            VuvOvedProvider::Services s;
            s.sun = byId_.at(0);
            s.earth = byId_.at(3);
            s.navigator = navigator_;
            // A plain address of a fixture member: place_ must outlive the provider.
            s.locationProvider = &place_;
            return s;
        });
        ASSERT_EQ(provider_->ItemCount(), 10);
    }
    void TearDown() override {
        // The provider goes before the base fixture tears down the sky objects it was given.
        provider_.reset();
        RealSky::TearDown();
    }
    void PlaceAt(const Place& place) {
        place_.MoveTo(place);
        // The first call makes the navigator. Later calls move the observer of that same
        // navigator, so the pointer already handed to the provider follows the move.
        if (!navigator_) navigator_ = std::shared_ptr<Morvane::Sky::PlanetNavigator>(NavigatorAt(place));
        else navigator_->Observer()->CurrentLocation(place_.CurrentLocation());
    }
    // Local midnight starting the day, for the place's zone.
    double DayStart(int year, int month, int day) { return TimeUtils::StartOfDay(year, month, day, place_.TimeZone()); }
    // Takes a position in the list, not an object id: position 1 is the Moon, whose id is 31. A
    // position outside the list gives null.
    std::shared_ptr<Morvane::Sky::SkyObject> At(int index) { return provider_->GetSkyObject(index); }
    // Throws std::bad_cast for an entry that is not a SolarObject. The pointer from At is a
    // temporary, so the reference is good as long as someone else holds the object.
    Morvane::Sky::SolarObject& Solar(int index) { return dynamic_cast<Morvane::Sky::SolarObject&>(*At(index)); }

    // Members are destroyed in reverse order, so the provider goes before the navigator and the
    // place it points to.
    TestPlace place_;
    std::shared_ptr<Morvane::Sky::PlanetNavigator> navigator_;
    std::unique_ptr<VuvOvedProvider> provider_;
};

TEST(VuvOvedFormat, TimeIntervalShort) {
    struct Case {
        double days;
        bool useSign;
        const char* text;
    };
    // The two largest units are shown and the rest is cut, not rounded: 9 h 5 min 30 s gives 9H
    // 05M. Below an hour the units are minutes and seconds, so 307 s is 5 * 60 + 7, or 5M 07S.
    // Zero is a dash, a whole day stays 24H, and without the sign flag a negative interval loses
    // its minus.
    const Case cases[] = {
        {0.5, false, "12H 00M"},
        {307.0 / 86400, false, "5M 07S"},
        {307.0 / 86400, true, "+5M 07S"},
        {-0.5, true, "-12H 00M"},
        {-0.5, false, "12H 00M"},
        {0, true, "-"},
        {1, false, "24H 00M"},
        {(9 * 3600 + 5 * 60 + 30) / 86400.0, true, "+9H 05M"},
        {59.0 / 86400, false, "0M 59S"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VuvOvedProvider::FormatTimeIntervalShort(c.days, c.useSign), c.text) << c.days << " " << c.useSign;
}

TEST_F(VuvOvedDayData, ListsTheTenObjectsInOrderWithTheirSymbols) {
    // Rise, culmination and set marks per list position; the four value marks are shared.
    const char32_t marks[10][3] = {
        {Symbols::RiseSun, Symbols::MaxSun, Symbols::SetSun},
        {Symbols::RiseMoon, Symbols::MaxPlanet, Symbols::SetMoon},
        {Symbols::RiseMilkyWay, Symbols::MaxPlanet, Symbols::SetMilkyWay},
    };
    // The -1 is a filler for the Milky Way, whose id is not compared. Id 3 is absent because it is
    // the Earth, where the observer stands.
    const int ids[10] = {0, 31, -1, 1, 2, 4, 5, 6, 7, 8};
    for (int i = 0; i < 10; ++i) {
        auto object = At(i);
        ASSERT_NE(object, nullptr) << i;
        if (i == kMilkyWay) {
            EXPECT_TRUE(VuvOvedProvider::IsMilkyWay(object.get()));
            EXPECT_EQ(provider_->GetName(object), "MilkyWay");
        } else {
            EXPECT_EQ(object->id(), ids[i]) << i;
        }
        // Positions 3 to 9 share the planet marks. The marks table has just its first three rows
        // filled, so it must not be read for these.
        const bool planet = i > kMilkyWay;
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Rise), planet ? Symbols::RisePlanet : marks[i][0]) << i;
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Max), planet ? Symbols::MaxPlanet : marks[i][1]) << i;
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Set), planet ? Symbols::SetPlanet : marks[i][2]) << i;
        // Written as literal code points, so a changed constant cannot change the expectation
        // along with it.
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::AngularSize), U'\u053F');
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Magnitude), U'\u0533');
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Altitude), U'\u0521');
        EXPECT_EQ(provider_->GetSymbol(object, SymbolType::Azimuth), U'\u0522');
        // A type without a mark of its own gets a space.
        EXPECT_EQ(provider_->GetSymbol(object, static_cast<SymbolType>(7)), U' ');
    }
    EXPECT_EQ(At(10), nullptr);
    EXPECT_EQ(At(-1), nullptr);
    // The marks' code points and their two-byte text.
    EXPECT_EQ(Symbols::RiseSun, U'\u0543');
    EXPECT_EQ(Symbols::SetSun, U'\u0544');
    EXPECT_EQ(Symbols::MaxSun, U'\u053C');
    EXPECT_EQ(Symbols::RiseMoon, U'\u053A');
    EXPECT_EQ(Symbols::SetMoon, U'\u053B');
    EXPECT_EQ(Symbols::RiseMilkyWay, U'\u0535');
    EXPECT_EQ(Symbols::SetMilkyWay, U'\u0536');
    EXPECT_EQ(Symbols::RisePlanet, U'\u0547');
    EXPECT_EQ(Symbols::SetPlanet, U'\u0548');
    EXPECT_EQ(Symbols::MaxPlanet, U'\u0546');
    // U+0543 is 10101 000011 in binary; UTF-8 puts the upper five bits behind 110 and the lower
    // six behind 10, giving D5 83. A space stays one byte.
    EXPECT_EQ(Symbols::ToUtf8(Symbols::RiseSun), "\xD5\x83");
    EXPECT_EQ(Symbols::ToUtf8(U' '), " ");
}

// Illumination at the day's transit and elongation against ephem at Berlin,
// with each comment in its short and detailed form.
TEST_F(VuvOvedDayData, CommentsAgreeWithEphemAtTheDaysTransit) {
    const double day = DayStart(2026, 3, 20);
    // 09:36 local time, deliberately not a transit: the provider has to find the day's transit
    // from any moment of the day.
    const double jd = day + 0.4;
    const char* names[] = {"Moon", "Mercury", "Venus", "Mars", "Jupiter"};
    const int items[] = {kMoon, kMercury, kVenus, kMars, kJupiter};
    std::vector<double> transits;
    for (int i = 0; i < 5; ++i) {
        const auto t = Ephem({"transit", Num(kBerlin.latitude), Num(kBerlin.longitude), names[i], Num(day)}, 1);
        // Ephem has already recorded the failure; returning avoids reading t[0] from an empty
        // result.
        if (t.size() != 1) return;
        const double ours = provider_->PhaseTime(Solar(items[i]), jd);
        EXPECT_NEAR(ours, t[0], 3 * kMinute) << names[i];
        // The provider's own transit is kept, so the script is asked about the same moment below
        // and a transit error does not leak into the phase comparison.
        transits.push_back(ours);
    }
    for (int i = 0; i < 5; ++i) {
        const auto ref = Ephem({"phase", Num(kBerlin.latitude), Num(kBerlin.longitude), names[i], Num(transits[i])}, 2);
        if (ref.size() != 2) return;
        auto& body = Solar(items[i]);
        const std::string illumination = provider_->IlluminationFormat(body, jd);
        // stod stops at the percent sign, so both sides are percentages and the tolerance is half
        // a point.
        EXPECT_NEAR(std::stod(illumination), ref[0], 0.5) << names[i] << " " << illumination;
        EXPECT_EQ(illumination.back(), '%');
        // The factor is 180 / pi, from radians to degrees.
        const double elongation = body.Elongation(transits[i], *navigator_) * 57.29577951308232;
        if (i > 0) {
            EXPECT_NEAR(elongation, ref[1], 0.1) << names[i];
        }
        const std::string shortForm = provider_->GetComment(At(items[i]), jd, false);
        const std::string detailed = provider_->GetComment(At(items[i]), jd, true);
        // The elongation in the text is taken at jd itself, while the illumination beside it
        // belongs to the transit.
        const std::string elongationText = "ELONGATION: " + Morvane::Sky::Formatters::FormatUtils::DegreeToString(
                                                                body.Elongation(jd, *navigator_) * 57.29577951308232,
                                                                false, Morvane::Sky::Formatters::FormatType::Medium);
        if (items[i] == kMoon) {
            const std::string phase = Morvane::Sky::SkyCalculator::DataFormatter::MoonPhaseName(
                Morvane::Sky::MoonObjectCalculator::Phase(jd));
            std::string upper = phase;
            // The cast to unsigned char is needed because toupper is undefined for negative char
            // values.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(shortForm, upper + " (" + illumination + ")");
            EXPECT_EQ(detailed, shortForm + ", " + VuvOvedProvider::MoonAgeFormat(jd));
            EXPECT_NE(detailed.find(" DAYS"), std::string::npos) << detailed;
        } else if (items[i] == kJupiter) {
            // Jupiter's detailed comment stops at the elongation; Mercury, Venus and Mars add the
            // lit percentage.
            EXPECT_EQ(shortForm, "");
            EXPECT_EQ(detailed, elongationText);
        } else {
            EXPECT_EQ(shortForm, "");
            EXPECT_EQ(detailed, elongationText + " (PHASE: " + illumination + ")");
        }
    }
    // The Sun's day length in its detailed comment only; none of the Milky Way's.
    EXPECT_EQ(provider_->GetComment(At(kSun), jd, false), "");
    const double length = provider_->DayLength(Solar(kSun), jd);
    const auto refLength = Ephem({"daylength", Num(kBerlin.latitude), Num(kBerlin.longitude), "Sun", Num(day)}, 1);
    // Unlike the checks above, a failed script skips just this comparison, since the text checks
    // below need no reference value.
    if (refLength.size() == 1) {
        EXPECT_NEAR(length, refLength[0], 2 * kMinute);
    }
    EXPECT_EQ(provider_->GetComment(At(kSun), jd, true),
              "DAY LENGTH: " + VuvOvedProvider::FormatTimeIntervalShort(length, false));
    EXPECT_EQ(provider_->GetComment(At(kMilkyWay), jd, false), "");
    EXPECT_EQ(provider_->GetComment(At(kMilkyWay), jd, true), "");
    // No size or magnitude is reported as an empty optional, not as zero.
    EXPECT_FALSE(provider_->GetAngularSize(At(kMilkyWay), jd).has_value());
    EXPECT_FALSE(provider_->GetMagnitude(At(kMilkyWay), jd).has_value());
    EXPECT_EQ(provider_->GetTitle(At(kMilkyWay)), "MILKY WAY CENTRE");
    // The Moon's size in radians, about half a degree.
    const auto moonSize = provider_->GetAngularSize(At(kMoon), jd);
    ASSERT_TRUE(moonSize.has_value());
    EXPECT_NEAR(*moonSize * 57.29577951308232, 0.52, 0.05);
    EXPECT_TRUE(provider_->GetMagnitude(At(kVenus), jd).has_value());
}

// Only events strictly inside the local day, in time order: over a month of
// Berlin days the Moon's list begins with a set on some day and ends with a
// rise on another.
TEST_F(VuvOvedDayData, DaysHoldOnlyTheirOwnEventsInTimeOrder) {
    // Moonrise comes on average some 50 minutes later each day, so the order of events within a
    // day shifts through the month and both flags should be met.
    bool startsWithSet = false, endsWithRise = false;
    // Stops at the 28th because Berlin's clocks go forward on 29 March 2026. Up to then each local
    // day is exactly 1.0 long, which the start + 1 bound relies on.
    for (int d = 1; d <= 28; ++d) {
        const double start = DayStart(2026, 3, d);
        const auto info = provider_->GetDayInfo(At(kMoon), start + 0.3);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->Appearances().has_value());
        const auto& events = *info->Appearances();
        EXPECT_EQ(info->DayType(), events.empty() ? VuvOvedDayType::AboveHorizon : VuvOvedDayType::Normal);
        // Starting from midnight with a strict comparison also rejects an event at midnight itself
        // and two events at the same time.
        double last = start;
        for (const auto& [type, jd] : events) {
            EXPECT_GT(jd, last) << d;
            EXPECT_LT(jd, start + 1) << d;
            last = jd;
        }
        // front() and back() are undefined on an empty list.
        if (!events.empty()) {
            startsWithSet |= events.front().first == VuvOvedAppearanceType::Set;
            endsWithRise |= events.back().first == VuvOvedAppearanceType::Rise;
            // Each event is the crossing it names: the Moon climbs through the horizon at a rise.
            for (const auto& [type, jd] : events) {
                // A culmination crosses no horizon, so there is no change of sign to test.
                if (type == VuvOvedAppearanceType::Max) continue;
                const double before = At(kMoon)->GetCorrectedAltitude(jd - 2 * kMinute, *navigator_);
                const double after = At(kMoon)->GetCorrectedAltitude(jd + 2 * kMinute, *navigator_);
                EXPECT_EQ(after > before, type == VuvOvedAppearanceType::Rise) << d;
                // The altitudes two minutes before and after have opposite signs, so their product
                // is negative and the crossing lies within that four-minute window.
                EXPECT_LT(before * after, 0.0) << d;
            }
        }
    }
    EXPECT_TRUE(startsWithSet);
    EXPECT_TRUE(endsWithRise);
    // Mid-March Sun at Berlin: rise, culmination, set.
    const auto sun = provider_->GetDayInfo(At(kSun), DayStart(2026, 3, 20) + 0.5);
    ASSERT_TRUE(sun->Appearances().has_value());
    ASSERT_EQ(sun->Appearances()->size(), 3u);
    EXPECT_EQ((*sun->Appearances())[0].first, VuvOvedAppearanceType::Rise);
    EXPECT_EQ((*sun->Appearances())[1].first, VuvOvedAppearanceType::Max);
    EXPECT_EQ((*sun->Appearances())[2].first, VuvOvedAppearanceType::Set);
}

// Inside the polar circle: polar night and day for the Sun, a Milky Way centre
// that never rises, a Moon that never sets.
TEST_F(VuvOvedDayData, TromsoPolarDaysAndObjectsThatStayUpOrDown) {
    PlaceAt(kTromso);
    // PlaceAt raised no event, so the cache is cleared by hand to keep Berlin days from answering
    // for Tromso.
    provider_->ClearCache();
    const double winter = DayStart(2026, 12, 21) + 0.5;
    const auto night = provider_->GetDayInfo(At(kSun), winter);
    EXPECT_EQ(night->DayType(), VuvOvedDayType::PolarNight);
    // A polar night or day carries no list at all, whereas an object that merely stays up or down
    // carries an empty one.
    EXPECT_FALSE(night->Appearances().has_value());
    EXPECT_EQ(provider_->DayLength(Solar(kSun), winter), 0.0);
    // A length of exactly 0 formats as a dash; the polar day below has length 1 and reads 24H 00M.
    EXPECT_EQ(provider_->GetComment(At(kSun), winter, true), "DAY LENGTH: -");

    const double summer = DayStart(2026, 6, 21) + 0.5;
    const auto day = provider_->GetDayInfo(At(kSun), summer);
    EXPECT_EQ(day->DayType(), VuvOvedDayType::PolarDay);
    EXPECT_FALSE(day->Appearances().has_value());
    EXPECT_EQ(provider_->GetComment(At(kSun), summer, true), "DAY LENGTH: 24H 00M");

    // The galactic centre culminates at 90 - 69.649 - 29.008 degrees, below the horizon all year.
    auto milkyWay = At(kMilkyWay);
    for (int month = 1; month <= 12; month += 1) {
        const auto info = provider_->GetDayInfo(milkyWay, DayStart(2026, month, 10) + 0.5);
        EXPECT_EQ(info->DayType(), VuvOvedDayType::BelowHorizon) << month;
        ASSERT_TRUE(info->Appearances().has_value());
        EXPECT_TRUE(info->Appearances()->empty());
    }
    const double start = DayStart(2026, 3, 20);
    const double transit = Morvane::Sky::SkyObjectCalculator::MeridianTime(*milkyWay, start, *navigator_);
    ASSERT_GT(transit, start);
    // 90 - 69.649 - 29.008 is -8.657, within 0.1 of the expected -8.7.
    EXPECT_NEAR(provider_->GetAltitude(milkyWay, transit), -8.7, 0.1);

    // ephem has the Moon between 7 and 48 degrees through 2 January.
    const double moonDay = DayStart(2026, 1, 2);
    const auto range = Ephem({"range", Num(kTromso.latitude), Num(kTromso.longitude), "Moon", Num(moonDay)}, 2);
    const auto moon = provider_->GetDayInfo(At(kMoon), moonDay + 0.5);
    EXPECT_EQ(moon->DayType(), VuvOvedDayType::AboveHorizon);
    ASSERT_TRUE(moon->Appearances().has_value());
    EXPECT_TRUE(moon->Appearances()->empty());
    if (range.size() == 2) {
        EXPECT_NEAR(range[0], 7, 1);
        EXPECT_NEAR(range[1], 48, 1);
        // Nine samples from midnight to midnight, each allowed half a degree beyond the script's
        // range.
        for (int h = 0; h <= 24; h += 3) {
            const double altitude = provider_->GetAltitude(At(kMoon), moonDay + h / 24.0);
            EXPECT_GT(altitude, range[0] - 0.5) << h;
            EXPECT_LT(altitude, range[1] + 0.5) << h;
        }
    }
}

// One search per object and day; a move of the place empties the memo.
TEST_F(VuvOvedDayData, TheMemoAnswersRepeatsAndEmptiesOnAMove) {
    const double day = DayStart(2026, 3, 20);
    const auto first = provider_->GetDayInfo(At(kMars), day + 0.1);
    EXPECT_EQ(provider_->DayInfoSearches(), 1);
    // The same pointer comes back for 02:24 and 21:36, so the memo goes by local day and not by
    // moment.
    EXPECT_EQ(provider_->GetDayInfo(At(kMars), day + 0.9), first);
    EXPECT_EQ(provider_->DayInfoSearches(), 1);
    const auto uranus = provider_->GetDayInfo(At(kUranus), day + 0.1);
    EXPECT_EQ(provider_->DayInfoSearches(), 2);
    EXPECT_NE(uranus, first);
    // 02:24 on the next day, hence a new search.
    provider_->GetDayInfo(At(kMars), day + 1.1);
    EXPECT_EQ(provider_->DayInfoSearches(), 3);

    PlaceAt(kTromso);
    // The raised event is what empties the memo; PlaceAt alone is silent.
    place_.CurrentLocationChanged().Raise(place_.CurrentLocation());
    const auto moved = provider_->GetDayInfo(At(kMars), day + 0.5);
    EXPECT_EQ(provider_->DayInfoSearches(), 4);
    // first still holds the old result, so the new one cannot happen to reuse its address.
    EXPECT_NE(moved, first);
    EXPECT_EQ(provider_->GetAstroDate(day + 0.5).day, 20);
    // 14.4 minutes before midnight belongs to the 19th. The midnight computed for Berlin still
    // serves, as Europe/Oslo keeps the same clock.
    EXPECT_EQ(provider_->GetAstroDate(day - 0.01).day, 19);
}

} // namespace

namespace {

// The services group's class name makes the provider, found as IVuvOvedProvider;
// it reads the registered place, and a move of that place empties its memo.
TEST_F(VuvOvedDayData, TheServicesGroupRegistersTheProviderOverTheRegisteredPlace) {
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::AppInitializerTypes::Register();
    // Registered before Initialize, so the place is there when the provider is made.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&place_);
    Morvane::ServiceInitializer::Initialize({"Morvane.Noctilo.VuvOved.VuvOvedProvider"}, nullptr);
    auto* registered = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::VuvOved::IVuvOvedProvider>();
    ASSERT_NE(registered, nullptr);
    // The search counter is read through the concrete class, so the interface pointer is cast
    // back.
    auto* provider = dynamic_cast<VuvOvedProvider*>(registered);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->ItemCount(), 10);
    ASSERT_NE(provider->GetSkyObject(1), nullptr);
    EXPECT_EQ(provider->GetSkyObject(1)->id(), 31);
    // Without the sky core's navigator there is nothing to search, but the day is still answered and kept.
    const double day = DayStart(2026, 3, 20);
    ASSERT_NE(provider->GetDayInfo(provider->GetSkyObject(kMars), day), nullptr);
    provider->GetDayInfo(provider->GetSkyObject(kMars), day + 0.5);
    EXPECT_EQ(provider->DayInfoSearches(), 1);
    // The place has not changed here: the event by itself is enough to empty the memo.
    place_.CurrentLocationChanged().Raise(place_.CurrentLocation());
    provider->GetDayInfo(provider->GetSkyObject(kMars), day + 0.5);
    EXPECT_EQ(provider->DayInfoSearches(), 2);
    // Compares addresses, so the date must point at the place's own zone and not at a copy.
    EXPECT_EQ(provider->GetAstroDate(day + 0.5).timeZone, &place_.TimeZone());
    // The registry holds the address of place_, a fixture member, and must let go of it before the
    // fixture dies.
    Morvane::ServiceInitializer::ClearAll();
}

} // namespace
