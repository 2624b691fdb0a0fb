/*
 * Drives a location picker made of eight drums: degrees, minutes, seconds and hemisphere for
 * latitude and for longitude. Setting CurrentLocation turns a position into drum indices, and
 * reading it turns the indices back into a position, so what the drums cannot show is lost on the
 * way. The fixture fills the drum slots while the node is inactive and then activates it. Scrolls
 * need frames to finish, so tests that scroll call Settle before they look at the result.
 */
#include "../../../common/Interface/InterfaceFixture.h"

#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Localization/Localization.h"
#include "math/MathEx.h"

namespace {

using Morvane::Interface::DrumLocationPicker;
using Morvane::Interface::Alerts::TextDrum;
using Morvane::LocationService::Location;

class DrumLocationPickerTest : public TestSupport::InterfaceTest {
protected:
    DrumLocationPickerTest() {
        Engine::Screen::SetSize(800, 400);
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("LocationPicker", root->sceneObject());
        // The node stays inactive until the slots are filled, so the picker does not come alive
        // with null drums.
        node->SetActive(false);
        picker = node->AddComponent<DrumLocationPicker>();
        picker->forcedScale = 1;
        picker->DesignSize = {800, 200};
        TextDrum** slots[] = {&picker->LatDeg,  &picker->LatMin,  &picker->LatSec,  &picker->LatNS,
                              &picker->LongDeg, &picker->LongMin, &picker->LongSec, &picker->LongWE};
        for (auto** slot : slots) {
            auto* d = Make<TextDrum>("drum", node, {80, 200});
            d->itemHeight = 40;
            d->fontSize = 30;
            *slot = d;
        }
        node->SetActive(true);
        Frame();
    }
    void Settle() {
        for (int i = 0; i < 600; ++i) Frame();
    }
    // Drums wrap, so an index may lie outside its period; this folds it to the value on show, for
    // example 60 to 0 for minutes.
    static int Shown(const TextDrum* d, int period) {
        return Morvane::MathLib::MathEx::Remainder(d->CurrentIndex(), period);
    }
    DrumLocationPicker* picker = nullptr;
};

TEST_F(DrumLocationPickerTest, APlaceShowsWholeSecondsAndHemispheresAndReadsBackAsAUserPosition) {
    struct Case {
        double lat, lon;
        int latDeg, latMin, latSec, ns, lonDeg, lonMin, lonSec, we;
        double readLat, readLon;
    };
    // Seconds are cut, not rounded: 0.7558 * 60 = 45.348 minutes and 0.348 * 60 = 20.88 seconds,
    // shown as 20. Index 0 means north or west, 1 south or east. The sign lives in the hemisphere
    // drum alone, so the other drums hold absolute values.
    for (const Case& c : {Case{55.7558, 37.6173, 55, 45, 20, 0, 37, 37, 2, 1, 55 + 45 / 60.0 + 20 / 3600.0,
                               37 + 37 / 60.0 + 2 / 3600.0},
                          Case{-33.8688, -151.2093, 33, 52, 7, 1, 151, 12, 33, 0, -(33 + 52 / 60.0 + 7 / 3600.0),
                               -(151 + 12 / 60.0 + 33 / 3600.0)}}) {
        picker->CurrentLocation(Location(c.lat, c.lon, 250, "Europe/Moscow", Location::Type::GPS));
        EXPECT_EQ(picker->LatDeg->CurrentIndex(), c.latDeg);
        EXPECT_EQ(picker->LatMin->CurrentIndex(), c.latMin);
        EXPECT_EQ(picker->LatSec->CurrentIndex(), c.latSec);
        EXPECT_EQ(picker->LatNS->CurrentIndex(), c.ns);
        EXPECT_EQ(picker->LongDeg->CurrentIndex(), c.lonDeg);
        EXPECT_EQ(picker->LongMin->CurrentIndex(), c.lonMin);
        EXPECT_EQ(picker->LongSec->CurrentIndex(), c.lonSec);
        EXPECT_EQ(picker->LongWE->CurrentIndex(), c.we);
        // The altitude of 250, the time zone and the GPS type passed in do not survive; the result
        // is a nameless user position with id -1.
        const Location read = picker->CurrentLocation();
        EXPECT_NEAR(read.Latitude, c.readLat, 1e-9);
        EXPECT_NEAR(read.Longitude, c.readLon, 1e-9);
        EXPECT_EQ(read.Altitude, 0);
        EXPECT_EQ(read.id, -1);
        EXPECT_EQ(read.type, Location::Type::User);
        EXPECT_FALSE(read.Name.has_value());
        EXPECT_FALSE(read.TimeZone.has_value());
    }
    EXPECT_NEAR(picker->CurrentLocation().Latitude, -33.8686, 1e-4);
}

TEST_F(DrumLocationPickerTest, CellTextsPadDegreesAndFoldIndicesIntoTheirPeriods) {
    // Two spaces stand in for each missing digit. Latitude degrees repeat after 90 and longitude
    // degrees after 181, since 180 is a value of its own; so 95 reads 5 and 181 reads 0.
    EXPECT_EQ(DrumLocationPicker::LatDegText(5), "  5");
    EXPECT_EQ(DrumLocationPicker::LatDegText(95), "  5");
    EXPECT_EQ(DrumLocationPicker::LatDegText(-1), "89");
    EXPECT_EQ(DrumLocationPicker::LongDegText(7), "    7");
    EXPECT_EQ(DrumLocationPicker::LongDegText(42), "  42");
    EXPECT_EQ(DrumLocationPicker::LongDegText(181), "    0");
    EXPECT_EQ(DrumLocationPicker::MinSecText(-1), "59");
    EXPECT_EQ(DrumLocationPicker::MinSecText(62), "02");
    EXPECT_EQ(DrumLocationPicker::NorthSouthText(1), Morvane::Localization::Localize("COMMON_SOUTH_LETTER", "common"));
    EXPECT_EQ(DrumLocationPicker::WestEastText(1), Morvane::Localization::Localize("COMMON_EAST_LETTER", "common"));
    // The hemisphere drums do not wrap: an index past the second letter gives an empty cell.
    EXPECT_EQ(DrumLocationPicker::WestEastText(2), "");
}

TEST_F(DrumLocationPickerTest, At180DegreesTheMinutesSnapToTheNearestWholeSixty) {
    struct Case {
        int minutes, target;
    };
    // A tie at 30 goes down to 0, while 31 goes up to 60. The raw index is compared because 0 and
    // 60 show the same text.
    for (const Case& c : {Case{45, 60}, Case{20, 0}, Case{30, 0}, Case{31, 60}}) {
        picker->LongDeg->CurrentIndex(179);
        picker->LongMin->CurrentIndex(c.minutes);
        picker->LongSec->CurrentIndex(0);
        Settle();
        picker->LongDeg->ScrollToIndex(180);
        Settle();
        EXPECT_EQ(Shown(picker->LongDeg, 181), 180);
        EXPECT_EQ(picker->LongMin->CurrentIndex(), c.target) << c.minutes;
        EXPECT_EQ(Shown(picker->LongMin, 60), 0);
    }
    // No frame runs after this, so the minutes are still at 45 when the position is read.
    picker->LongMin->CurrentIndex(45);
    EXPECT_NEAR(std::abs(picker->CurrentLocation().Longitude), 180, 1e-12) << "minutes do not count at 180";
}

} // namespace
