/*
 * Runs GetSkyObject over a table of type and id texts and checks its result, the key it fills in
 * and the line it logs.
 */
#include "sky/News/NewsSkyObjectConverter.h"

#include <gtest/gtest.h>

#include "tests/common/LogCapture.h"

namespace {

using namespace Morvane::Sky;

TEST(NewsSkyObjectConverter, ReadsExactTypeNamesOrKindNumbersAndDecimalIds) {
    // The type is read first. If it fails, the key becomes None with -1; if only the id fails, the
    // type is kept and the id is 0.
    struct Case {
        const char* type;
        const char* id;
        bool ok;
        SkyObjectType kind;
        std::int32_t outId;
        // An id may have a sign and surrounding spaces but must fit 32 bits: 2147483648 is one too
        // many.
        const char* error; // the line logged, if any
    } cases[] = {
        {"Comet", "123", true, SkyObjectType::Comet, 123, nullptr},
        {"Satellite", " -7 ", true, SkyObjectType::Satellite, -7, nullptr},
        {"9", "+5", true, SkyObjectType::Comet, 5, nullptr},
        {"12", "1", true, SkyObjectType::SatelliteGroup, 1, nullptr},
        {"comet", "123", false, SkyObjectType::None, -1, "GetSkyObjectType error. Unknown type: comet"},
        {"99", "1", false, SkyObjectType::None, -1, "GetSkyObjectType error. Unknown type: 99"},
        {"13", "1", false, SkyObjectType::None, -1, "GetSkyObjectType error. Unknown type: 13"},
        {"LastSkyObjectType", "1", false, SkyObjectType::None, -1,
         "GetSkyObjectType error. Unknown type: LastSkyObjectType"},
        {"99999999999", "1", false, SkyObjectType::None, -1, "GetSkyObjectType error. Unknown type: 99999999999"},
        {"Star", "x", false, SkyObjectType::Star, 0, "GetSkyObjectId error. Unknown id: x"},
        {"Star", "2147483648", false, SkyObjectType::Star, 0, "GetSkyObjectId error. Unknown id: 2147483648"},
        {"Star", "", false, SkyObjectType::Star, 0, "GetSkyObjectId error. Unknown id: "},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        // Starts with a key that no row expects, so a failure that left it untouched would show.
        SkyObjectKey address{SkyObjectType::Planet, 77};
        // The argument takes the id before the type, the reverse of the table.
        EXPECT_EQ(NewsSkyObjectConverter::GetSkyObject({c.id, c.type}, address), c.ok) << c.type << "/" << c.id;
        EXPECT_EQ(address, (SkyObjectKey{c.kind, c.outId})) << c.type << "/" << c.id;
        const auto lines = log.Messages();
        if (c.error) {
            ASSERT_EQ(lines.size(), 1u) << c.type;
            EXPECT_EQ(lines[0], c.error);
        } else {
            EXPECT_TRUE(lines.empty()) << c.type;
        }
    }
}

} // namespace
