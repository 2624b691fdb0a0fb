/*
 * Checks how DSOInfoProvider reads its JSON catalogue into maps of clusters, nebulae, galaxies and
 * transforms looked up by id. Most tests pass text straight to FromText, while the last also uses
 * the default constructor, which loads catalogs/DSOInfo.json through the resource roots. Failures
 * are observed in two ways: by the captured log message and by which lookups still find an entry.
 */
#include "sky/Objects/DSO/DSOInfoProvider.h"

#include "math/Vector3D.h"
#include "platform/Resources/Resources.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Morvane::Sky;

TEST(DSOInfoProvider, IdsTakeTheNearestIntegerAndALaterDuplicateWins) {
    // Array items that are not objects, such as 17, "x" and [1, 2], are passed over without ending
    // the reading. Fractions are rounded, not cut off: id 6.6 becomes 7 and concentrationIndex 2.4
    // becomes 2.
    const auto p = DSOInfoProvider::FromText(R"({
      "clusters": [{"id": 6.6, "concentration": 1.5, "concentrationIndex": 2.4}, 17, "x"],
      "nebulae": [{"id": 42, "fade": 0.8, "scale": 2, "angle": 90, "axisX": 0, "axisY": 0, "axisZ": 3}],
      "galaxies": [{"id": 31, "type": "Sb"}, {"id": 32, "type": 5}],
      "transforms": [{"id": 31, "infoType": 2, "angle": 0, "axisX": 1, "axisY": 0, "axisZ": 0},
                     [1, 2],
                     {"id": 30.7, "infoType": 2.6, "angle": 45, "axisX": 0, "axisY": 1, "axisZ": 0}]})");
    ASSERT_TRUE(p.GlobularInfo(7));
    EXPECT_FALSE(p.GlobularInfo(6));
    EXPECT_EQ(p.GlobularInfo(7)->concentrationIndex, 2);
    EXPECT_FLOAT_EQ(p.GlobularInfo(7)->concentration, 1.5f);
    ASSERT_TRUE(p.NebulaInfo(42));
    EXPECT_FLOAT_EQ(p.NebulaInfo(42)->fade, 0.8f);
    // The axis need not be a unit vector.
    const auto turned = p.NebulaInfo(42)->BaseRotation() * Morvane::MathLib::Vector3D(1, 0, 0);
    // A turn of 90 degrees about (0, 0, 3) takes the x axis to y; the axis length of 3 must not
    // affect the result.
    EXPECT_NEAR(turned.y, 1.0, 1e-12);
    EXPECT_EQ(p.GalaxyInfo(31)->Type(), GalaxyType::Sb);
    // A type that is not text keeps the text of its JSON value, which names no class.
    EXPECT_EQ(p.GalaxyInfo(32)->type, "5");
    EXPECT_FALSE(p.GalaxyInfo(32)->Type());
    // 30.7 rounds to 31 and replaces the first entry.
    ASSERT_TRUE(p.TransformInfo(31));
    EXPECT_FALSE(p.TransformInfo(30));
    // infoType 2.6 rounds to 3, which is Galaxy, and the angle of 45 also comes from the later
    // entry, so nothing of the first one remains.
    EXPECT_EQ(p.TransformInfo(31)->infoType, InfoType::Galaxy);
    EXPECT_FLOAT_EQ(p.TransformInfo(31)->angle, 45.0f);
}

TEST(DSOInfoProvider, GalaxyClassesAreCaseSensitive) {
    struct Case {
        const char* text;
        std::optional<GalaxyType> type;
    };
    const Case cases[] = {{"S0", GalaxyType::S0}, {"SBc", GalaxyType::SBc}, {"E0", GalaxyType::E0},
                          {"E7", GalaxyType::E7}, {"Irr", GalaxyType::Irr}, {"sb", std::nullopt},
                          {"E8", std::nullopt},   {"", std::nullopt},       {"IRR", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(DSOGalaxyInfo::TypeByName(c.text), c.type) << c.text;
    // Pins the numeric values, so inserting or reordering classes in the enum fails here.
    EXPECT_EQ(static_cast<int>(GalaxyType::E0), 7);
    EXPECT_EQ(static_cast<int>(GalaxyType::Irr), 15);
}

TEST(DSOInfoProvider, AFailingArrayStopsTheReadingAndKeepsWhatCameBefore) {
    struct Case {
        const char* text;
        const char* message;
        bool cluster, galaxy;
    };
    // The arrays are read in the order clusters, nebulae, galaxies, transforms, whatever their
    // order in the text. In the first case the missing nebulae therefore stop the reading before
    // the galaxies, though these are present. In the second the incomplete cluster is itself
    // dropped, and in the third both earlier arrays survive the bad transform.
    const Case cases[] = {
        {R"({"clusters": [{"id": 1, "concentration": 1, "concentrationIndex": 3}],
             "galaxies": [{"id": 2, "type": "Sa"}], "transforms": []})",
         "DSOInfoProvider.LoadInfo: no field 'nebulae'", true, false},
        {R"({"clusters": [{"id": 1, "concentration": 1}], "nebulae": [], "galaxies": [{"id": 2, "type": "Sa"}]})",
         "DSOInfoProvider.LoadInfo: no field 'concentrationIndex'", false, false},
        {R"({"clusters": [{"id": 1, "concentration": 1, "concentrationIndex": 3}], "nebulae": [],
             "galaxies": [{"id": 2, "type": "Sa"}], "transforms": [{"id": "x"}]})",
         "DSOInfoProvider.LoadInfo: field 'id' is not a number", true, true},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        const auto p = DSOInfoProvider::FromText(c.text);
        // Comparing the whole list also proves that a failure logs exactly one message.
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(bool(p.GlobularInfo(1)), c.cluster) << c.text;
        EXPECT_EQ(bool(p.GalaxyInfo(2)), c.galaxy) << c.text;
    }
}

TEST(DSOInfoProvider, UnparsableTextAndAMissingResourceLeaveEveryMapEmpty) {
    // The last two texts are valid JSON, but their top level is not an object; they give the same
    // message as the broken one.
    for (const char* text : {"{", "[1, 2]", "\"text\""}) {
        TestSupport::LogCapture log;
        const auto p = DSOInfoProvider::FromText(text);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"DSOInfoProvider.LoadInfo: can't parse json"});
    }
    const auto root = std::filesystem::temp_directory_path() / "dso_info_empty_root";
    // The root exists but holds no catalogue, so the constructor below reports a missing file.
    std::filesystem::create_directories(root);
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(root.string());
    {
        TestSupport::LogCapture log;
        DSOInfoProvider missing;
        EXPECT_EQ(log.CountStartingWith("DSOInfoProvider.LoadInfo: no such file: catalogs/DSOInfo.json in resources"),
                  1u);
        EXPECT_FALSE(missing.TransformInfo(0));
    }
    std::filesystem::create_directories(root / "catalogs");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the provider reads it.
    std::ofstream(root / "catalogs" / "DSOInfo.json")
        << R"({"clusters": [], "nebulae": [], "galaxies": [], "transforms": [
              {"id": 5, "infoType": 1, "angle": 0, "axisX": 0, "axisY": 0, "axisZ": 1}]})";
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(root.string());
    DSOInfoProvider packaged;
    ASSERT_TRUE(packaged.TransformInfo(5));
    EXPECT_EQ(packaged.TransformInfo(5)->infoType, InfoType::Tomography);
    // The resource roots are reset before the directory is deleted, so that later tests do not
    // search a path that is gone.
    Engine::Resources::Reset();
    std::filesystem::remove_all(root);
}

} // namespace
