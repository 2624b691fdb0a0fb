/*
 * Pins the behaviour of the plain sky records: their type numbers, the catalogue collection's JSON
 * in both directions, how absent values are stored, and what the unwritten JSON methods return.
 * The tests use no server or database. Where a function reports a problem through the log, a
 * capture created before the call checks the lines it writes.
 */
#include <gtest/gtest.h>

#include "sky/Data/Data.h"
#include "tests/common/LogCapture.h"

namespace {

using namespace Morvane::Sky;

template <class T>
int TypeOf() {
    // Asks a default-built record, so the type must not depend on any field having been filled in.
    return static_cast<int>(T().Type());
}

TEST(RecordsTest, EveryRecordClassReturnsItsTypeConstant) {
    // The numbers are written out rather than taken from the enum, so renumbering the enum fails
    // here.
    EXPECT_EQ(TypeOf<Data::Star>(), 1);
    EXPECT_EQ(TypeOf<Data::Planet>(), 2);
    EXPECT_EQ(TypeOf<Data::Constellation>(), 3);
    EXPECT_EQ(TypeOf<Data::DeepSpace>(), 4);
    EXPECT_EQ(TypeOf<Data::MeteorShower>(), 5);
    EXPECT_EQ(TypeOf<Data::Satellite>(), 6);
    EXPECT_EQ(TypeOf<Data::Asteroid>(), 7);
    EXPECT_EQ(TypeOf<Data::Dwarf>(), 8);
    EXPECT_EQ(TypeOf<Data::Comet>(), 9);
    EXPECT_EQ(TypeOf<Data::SatelliteGroup>(), 12);
    EXPECT_EQ(ToString(SkyObjectType::SatelliteGroup), "SatelliteGroup");
    EXPECT_EQ(ToString(SkyObjectType::DeepSpace), "DeepSpace");
}

TEST(RecordsTest, CatalogCollectionWritesOnlyPresentEntriesAndParsesBack) {
    DeepSpaceCatalogCollection c;
    c.NGC = 224;
    c.M = 31;
    auto json = c.ToJson();
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 2u);
    // The exact text also fixes the order of the members, NGC before M.
    EXPECT_EQ(json.dump(), R"({"NGC":224,"M":31})");
    auto back = DeepSpaceCatalogCollection::ParseJson(json.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
    EXPECT_FALSE(back->IC);
    EXPECT_FALSE(back->Ced);
}

TEST(RecordsTest, CatalogCollectionParseRules) {
    struct Case {
        const char* text;
        bool some;
        std::optional<int> ngc;
    };
    // An object always gives a collection, and a member that cannot be read is merely left empty.
    // Text made up of digits counts as a number, but "224a" is not cut down to 224. An array or a
    // bare number gives no collection.
    for (const auto& c : std::vector<Case>{{R"({"NGC":"224"})", true, 224},
                                           {R"({"NGC":"224a"})", true, std::nullopt},
                                           {R"({"NGC":null})", true, std::nullopt},
                                           {R"({"NGC":true})", true, std::nullopt},
                                           {R"({})", true, std::nullopt},
                                           {R"([1,2])", false, std::nullopt},
                                           {R"(7)", false, std::nullopt}}) {
        auto parsed = DeepSpaceCatalogCollection::ParseJson(std::string(c.text));
        ASSERT_EQ(parsed.has_value(), c.some) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->NGC, c.ngc) << c.text;
            // With no readable NGC, the result must equal an empty collection, so nothing else was
            // filled in by the way.
            EXPECT_EQ(*parsed == DeepSpaceCatalogCollection{}, !c.ngc) << c.text;
        }
    }
    // No conversion happens the other way round: PK takes text, while the number given for Ced is
    // left out.
    auto strings = DeepSpaceCatalogCollection::ParseJson(std::string(R"({"PK":"120+9.1","Ced":12})"));
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->PK, "120+9.1");
    EXPECT_FALSE(strings->Ced);
}

TEST(RecordsTest, EmptyTextGivesNoCollectionSilentlyButBadJsonIsLogged) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(DeepSpaceCatalogCollection::ParseJson(std::string()));
    EXPECT_FALSE(DeepSpaceCatalogCollection::ParseJson(std::nullopt));
    // Missing and empty text count as nothing to read, so neither leaves a log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(DeepSpaceCatalogCollection::ParseJson(std::string("{not json")));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RecordsTest, DwarfStoresZeroForAbsentRadiusThroughTheInterface) {
    Data::Dwarf dwarf;
    dwarf.Radius = 1188;
    Data::IEllipticalObject& e = dwarf;
    // A dwarf's radius is a plain number and cannot be absent. Setting none overwrites 1188 with
    // 0, and reading it back gives 0, not none.
    e.SetRadius(std::nullopt);
    e.SetAlbedo(std::nullopt);
    EXPECT_EQ(dwarf.Radius, 0);
    EXPECT_EQ(e.GetRadius(), std::optional<double>(0));
    EXPECT_EQ(e.GetAlbedo(), std::optional<double>(0));
    Data::Comet comet;
    Data::IEllipticalObject& ce = comet;
    // A comet, through the same interface, does keep the radius absent.
    ce.SetRadius(std::nullopt);
    EXPECT_FALSE(ce.GetRadius());
}

TEST(RecordsTest, RecordJsonStubsLogAndReturnNone) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(Data::Planet().ToJson());
    EXPECT_EQ(Data::Star::Parse(nullptr), nullptr);
    EXPECT_FALSE(Data::SatelliteGroup().ToJson());
    // One message per call in call order, each naming its class and method.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Data.Planet.ToJson: Not implemented. ", "Data.Star.Parse: Not implemented. ",
                                        "Data.SatelliteGroup.ToJson: Not implemented. "}));
    EXPECT_EQ(log.Lines()[0].type, Engine::LogType::Error);
}

} // namespace
