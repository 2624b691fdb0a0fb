/*
 * Pins down how calendar events and their objects are written to JSON, read back, compared,
 * hashed, ordered and cloned. FullEvent supplies an event with its fields filled in and Stored the
 * small map that the reader tests then spoil piece by piece. Two rules run through the tests: an
 * unreadable type, start or id rejects the whole event, while a bad tag or list entry is merely
 * dropped; and ids, where present, decide equality before any content does.
 */
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/CalendarEventExtensions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Json;
using Obj = CalendarEventObject;

// One second as a fraction of a day, 1 / 86400.
constexpr double kSecond = 1.1574074074074073e-05;
constexpr double kJd = 2461041.5; // 2026 January 1, 0h UTC

// The two forms differ in nothing but the id, so a test can tell what the id alone changes.
CalendarEvent FullEvent(bool withId) {
    CalendarEvent e = withId ? CalendarEvent("ev-7", CalendarEventType::Occultation, kJd + 0.25, kJd + 0.3,
                                             std::vector<Obj>{Obj::Moon, Obj(SkyObjectType::Star, 49669)})
                             : CalendarEvent(CalendarEventType::Occultation, kJd + 0.25, kJd + 0.3,
                                             std::vector<Obj>{Obj::Moon, Obj(SkyObjectType::Star, 49669)});
    e.TypeTag = "t", e.NameTag = "n", e.DescriptionTag = "d", e.WikiUrlTag = "w", e.HintTag = "h", e.FullnameTag = "f";
    e.Magnitude = 1.4;
    e.AssociatedInfo()["CulminationJd"] = kJd + 0.27;
    e.AssociatedInfo()["note"] = "kept";
    return e;
}

TEST(CalendarEvent, WrittenFormReadsBackEqualWithTagsMagnitudeAndValues) {
    for (bool withId : {true, false}) {
        const CalendarEvent e = FullEvent(withId);
        const Json map = e.ToDictionary();
        const auto back = CalendarEvent::FromDictionary(&map);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(back->Equals(e));
        // With an id, the plain comparison is settled by the id, so only this one shows that the
        // contents survived.
        EXPECT_TRUE(back->Equals(e, true)); // by kind, dates and objects too
        EXPECT_EQ(back->Id(), e.Id());
        EXPECT_EQ(back->NameTag, "n");
        EXPECT_EQ(back->FullnameTag, "f");
        EXPECT_EQ(back->Magnitude, 1.4);
        EXPECT_EQ(back->AssociatedInfo(), e.AssociatedInfo());
        ASSERT_TRUE(back->Objects.has_value());
        EXPECT_EQ(*back->Objects, *e.Objects);
    }
}

// The expected order is not alphabetical, so the JSON type has to keep keys as they were inserted.
// The type must come out as an integer because the reader refuses 14.0, while dates stay floating
// point even when their value is whole.
TEST(CalendarEvent, KeysAreWrittenInOrderWithIntegersApartFromDoubles) {
    const Json map = FullEvent(true).ToDictionary();
    std::vector<std::string> keys;
    for (const auto& [k, v] : map.items()) keys.push_back(k);
    const std::vector<std::string> expected = {
        "type",    "startDate",   "endDate",        "typeTag",   "nameTag", "descriptionTag", "wikiUrlTag",
        "hintTag", "fullnameTag", "associatedInfo", "magnitude", "id",      "objects"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(map["type"].is_number_integer());
    EXPECT_TRUE(map["startDate"].is_number_float());
    EXPECT_EQ(map["objects"][0].dump(), R"({"number":31,"type":2})");
}

// Missing values are written in two ways: magnitude and tags stay as null, but id and objects
// leave no key at all. That is how a missing list can come back as missing and not as empty.
TEST(CalendarEvent, EventWithoutIdAndObjectsWritesNeitherAndReadsBackWithoutList) {
    CalendarEvent e(CalendarEventType::FullMoon, kJd, kJd, std::nullopt);
    const Json map = e.ToDictionary();
    EXPECT_FALSE(map.contains("id"));
    EXPECT_FALSE(map.contains("objects"));
    EXPECT_TRUE(map["magnitude"].is_null());
    EXPECT_TRUE(map["typeTag"].is_null());
    const auto back = CalendarEvent::FromDictionary(&map);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Objects.has_value());
    EXPECT_FALSE(back->Magnitude.has_value());
    EXPECT_FALSE(back->Id().has_value());
}

Json Stored(Json type) { return Json{{"type", type}, {"startDate", kJd}, {"endDate", kJd + 1}}; }

TEST(CalendarEvent, StoredTypesAreCheckedAsIntegersOfTheTable) {
    // Readable types are 0 to 53 and 1024 to 1027; the cases sit on both sides of these limits.
    // The JSON kind counts as well as the value: 14 is read, 14.0 and "14" are not.
    struct Case {
        Json type;
        bool readable;
    } cases[] = {{14, true},   {14.0, false}, {53, true},  {54, false},   {1023, false},   {1024, true},
                 {1027, true}, {1028, false}, {-1, false}, {"14", false}, {nullptr, false}};
    for (const auto& c : cases) {
        const Json map = Stored(c.type);
        const auto e = CalendarEvent::FromDictionary(&map);
        EXPECT_EQ(e.has_value(), c.readable) << c.type.dump();
        if (e && c.type == 1027) {
            EXPECT_EQ(e->Type, CalendarEventType::AboveHorizon);
        }
    }
}

TEST(CalendarEvent, ReaderTakesNumbersLooselyAndSkipsBadObjects) {
    Json map = Stored(14);
    map["magnitude"] = "4.5";
    map["startDate"] = "2461041.25";
    map.erase("endDate");
    // Two of the five entries survive. Type 14 is past the last object type, 13; the bare 5 is no
    // object; and 2.0 is not an integer. The kept ones stay in their order.
    map["objects"] = Json::array({Json{{"number", 1}, {"type", 14}}, Json{{"number", 31}, {"type", 2}}, 5,
                                  Json{{"number", 2}, {"type", 2.0}}, Json{{"number", 7}, {"type", 13}}});
    map["nameTag"] = 12;
    const auto e = CalendarEvent::FromDictionary(&map);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Magnitude, 4.5);
    EXPECT_EQ(e->StartDate, 2461041.25);
    // A missing end does not reject the event but reads as 0, unlike the start, whose unreadable
    // text does so below.
    EXPECT_EQ(e->EndDate, 0);
    EXPECT_FALSE(e->NameTag.has_value());
    ASSERT_TRUE(e->Objects);
    EXPECT_EQ(*e->Objects, (std::vector<Obj>{Obj::Moon, Obj(SkyObjectType::LastSkyObjectType, 7)}));

    Json noStart = Stored(14);
    noStart["startDate"] = "soon";
    EXPECT_FALSE(CalendarEvent::FromDictionary(&noStart));
    // An id of the wrong kind rejects the event, whereas null is taken as having no id.
    Json badId = Stored(14);
    badId["id"] = 5;
    EXPECT_FALSE(CalendarEvent::FromDictionary(&badId));
    badId["id"] = nullptr;
    EXPECT_TRUE(CalendarEvent::FromDictionary(&badId));
    EXPECT_FALSE(CalendarEvent::FromDictionary(nullptr));
}

TEST(CalendarEvent, DatesCompareAsSecondsRoundedHalfUp) {
    // A whole second, so the offsets in the cases are fractions of a second around it. A double
    // holds a Julian date of this size to about 0.04 ms, fine enough to keep 0.4 and 0.6 on their
    // sides of the half.
    const double whole = 2461041.5 + 1000 * kSecond;
    struct Case {
        double a, b;
        bool equal;
    } cases[] = {{0.2, 0.4, true}, {0.4, 0.6, false}, {0.6, 1.4, true}, {-0.4, 0.4, true}};
    for (const auto& c : cases) {
        CalendarEvent x(CalendarEventType::Rise, whole + c.a * kSecond, whole + c.a * kSecond, std::nullopt);
        CalendarEvent y(CalendarEventType::Rise, whole + c.b * kSecond, whole + c.b * kSecond, std::nullopt);
        EXPECT_EQ(x == y, c.equal) << c.a << " " << c.b;
        if (c.equal) {
            // Events that compare equal must hash alike, or hashed containers would lose them; the
            // hash therefore has to use the rounded seconds too.
            EXPECT_EQ(x.GetHashCode(), y.GetHashCode());
        }
    }
    // Converting an infinite double to an integer is undefined in C++, so this result has to be
    // chosen explicitly.
    EXPECT_EQ(CalendarEvent::SecondCount(1.0 / 0.0), INT64_MIN);
}

TEST(CalendarEvent, IdDecidesEqualityUnlessSkipped) {
    const CalendarEvent withId = FullEvent(true), without = FullEvent(false);
    // An id on one side only makes the events unequal, whichever side is asked.
    EXPECT_FALSE(withId == without);
    EXPECT_FALSE(without == withId);
    EXPECT_TRUE(withId.Equals(without, true));
    CalendarEvent otherKind("ev-7", CalendarEventType::Rise, 0, 0, std::nullopt);
    EXPECT_TRUE(otherKind == withId); // the id alone decides
    EXPECT_TRUE(CalendarEvent::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(CalendarEvent::AreEqual(&withId, nullptr));
    // An absent object list counts as an empty one.
    CalendarEvent a(CalendarEventType::Rise, kJd, kJd, std::nullopt),
        b(CalendarEventType::Rise, kJd, kJd, std::vector<Obj>{});
    EXPECT_TRUE(a == b);
    b.Objects->push_back(Obj::Sun);
    EXPECT_FALSE(a == b);
}

TEST(CalendarEvent, AllDayKinds) {
    struct Case {
        CalendarEventType type;
        bool allDay;
    } cases[] = {{CalendarEventType::Occultation, false},
                 {CalendarEventType::AboveHorizon, false},
                 {CalendarEventType::HybridSolarEclipse, false},
                 {CalendarEventType::MoonCloseToPlanet, false},
                 {CalendarEventType::Rise, false},
                 {CalendarEventType::FullMoon, true},
                 {CalendarEventType::PlanetMoonTransit, true},
                 {CalendarEventType::PlanetSurfaceTransit, true}};
    // The events share their dates and have no objects, so the answer can only come from the kind.
    for (const auto& c : cases)
        EXPECT_EQ(CalendarEvent::IsAllDay(CalendarEvent(c.type, kJd, kJd, std::nullopt)), c.allDay)
            << static_cast<int>(c.type);
}

TEST(CalendarEvent, KindPredicates) {
    using X = CalendarEventTypeExtensions;
    // Fixes the numbers behind the kinds: 0 to 2 lunar eclipses, 3 to 6 solar ones, 47 to 52
    // planet moon events. Written events store these numbers, so renumbering would change the
    // meaning of saved data.
    for (int v = 0; v <= 53; ++v) {
        const auto t = static_cast<CalendarEventType>(v);
        EXPECT_EQ(X::IsEclipse(t), v <= 6);
        EXPECT_EQ(X::IsLunarEclipse(t), v <= 2);
        EXPECT_EQ(X::IsSolarEclipse(t), v >= 3 && v <= 6);
        EXPECT_EQ(X::IsPlanetMoonEvent(t), v >= 47 && v <= 52);
    }
}

// Only the first object in the list is looked at, so the order of the objects carries meaning. A
// missing list gives false.
TEST(CalendarEvent, IssOnlyAsTheMainObject) {
    EXPECT_TRUE(CalendarEventExtensions::HasIss(
        CalendarEvent(CalendarEventType::Rise, kJd, kJd, std::vector<Obj>{Obj::Iss, Obj::Moon})));
    EXPECT_FALSE(CalendarEventExtensions::HasIss(
        CalendarEvent(CalendarEventType::Rise, kJd, kJd, std::vector<Obj>{Obj::Moon, Obj::Iss})));
    EXPECT_FALSE(CalendarEventExtensions::HasIss(CalendarEvent(CalendarEventType::Rise, kJd, kJd, std::nullopt)));
}

// Changes both the associated values and the object list of the copy; if either were shared, the
// original would show it.
TEST(CalendarEvent, CloneIsIndependent) {
    CalendarEvent e = FullEvent(false);
    CalendarEvent c = e.Clone();
    c.AssociatedInfo()["note"] = "changed";
    c.Objects->push_back(Obj::Sun);
    EXPECT_EQ(e.AssociatedInfo()["note"], "kept");
    EXPECT_EQ(e.Objects->size(), 2u);
}

TEST(CalendarEventObject, NamedObjectsOrderAndForms) {
    EXPECT_EQ(Obj::Pluto.Number(), 91);
    EXPECT_EQ(Obj::Moon.Number(), 31);
    EXPECT_EQ(Obj::Iss, Obj(SkyObjectType::Satellite, 25544));
    // Sorted by type first and by number within a type: satellite 1 comes after planet 31 although
    // its number is smaller.
    std::vector<Obj> list = {Obj(SkyObjectType::Satellite, 1), Obj(SkyObjectType::Planet, 31),
                             Obj(SkyObjectType::Planet, 5)};
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<Obj>{Obj(SkyObjectType::Planet, 5), Obj(SkyObjectType::Planet, 31),
                                      Obj(SkyObjectType::Satellite, 1)}));
    // A null pointer sorts before any object and equals another null.
    EXPECT_EQ(Obj::Compare(nullptr, nullptr), 0);
    EXPECT_EQ(Obj::Compare(nullptr, &Obj::Sun), -1);
    EXPECT_EQ(Obj::Compare(&Obj::Sun, nullptr), 1);
    EXPECT_TRUE(Obj::Mars <= Obj::Mars);
    EXPECT_EQ(Obj::Jupiter.GetHashCode(), Obj(SkyObjectType::Planet, 5).GetHashCode());
    const Json ok{{"type", 1}, {"number", 32349}};
    EXPECT_EQ(Obj::FromDictionary(&ok), Obj(SkyObjectType::Star, 32349));
    // Stricter than the event's magnitude and start date: a number given as text is refused here,
    // as are a missing number and a type outside the table.
    for (const Json& bad : {Json{{"type", 14}, {"number", 1}}, Json{{"type", 1}}, Json{{"type", 1}, {"number", "2"}},
                            Json{{"type", -1}, {"number", 1}}})
        EXPECT_FALSE(Obj::FromDictionary(&bad)) << bad.dump();
    EXPECT_FALSE(Obj::FromDictionary(nullptr));
}

} // namespace
