/*
 * Feeds the binary catalogue readers with small files built in memory, first well-formed ones and
 * then cut or altered copies. Star zone files are read directly, while the deep-sky stream can
 * pass through gzip first, as in the real input. Failures are turned into text by ErrorOf, so the
 * tests can demand the file name and byte offset in the message.
 */
#include "tests/catalogs/CatalogTestSupport.h"
#include "tests/catalogs/ReaderFixtures.h"
#include "tests/support/Deflate.h"
#include "tools/catalogs/DsoCatalogReader.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/Star1Reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace Noctilo::Catalogs;
using CatalogTestSupport::ErrorOf;
using namespace CatalogFixtures;

namespace {

// Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
std::string Gzip(const std::string& data) { return TestSupport::Compress(data, 16 + MAX_WBITS); }

const Dso kM31{7, 0.18648, 0.72028, 4.36, 3.44, 0, "SA(s)b", 3.15, 1.03, 35, 778, 224, 31, ""};
const Dso kNebula{8, 1.0, -0.5, 99, 99, 11, "", 0, 0, 0, 0, 40, 0, "120+09.1"};

} // namespace

// The colour byte is stored raw and scaled by BV(): 16 / 31.75 - 0.5 is about 0.004. The parallax
// stays the integer from the file.
TEST(Star1Reader, DecodesHipColourSpectralIndexAndParallax) {
    const auto records = ReadStar1Catalog(Star1File({{32349, 0, 16, 5, 37921}, {91262, 1, 32, 0, 13000}}), "s.cat");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].hip, 32349);
    EXPECT_EQ(records[0].spectralIndex, 5);
    EXPECT_EQ(records[0].parallax, 37921);
    EXPECT_NEAR(records[0].BV(), 16 / 31.75 - 0.5, 1e-12);
    EXPECT_EQ(records[1].hip, 91262);
    EXPECT_EQ(records[1].component, 1);
}

// The fixture has 112 bytes before its records and 28 bytes for each of the two. Dropping five
// leaves 51 of the announced 56, which is found from the counts before a record is decoded. A cut
// at 20 falls within the header instead.
TEST(Star1Reader, TruncatedAndGarbledFilesNameFileAndOffset) {
    const std::string good = Star1File({{1, 0, 0, 0, 100}, {2, 0, 0, 0, 100}});
    struct Case {
        std::string bytes, expected;
    };
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string badVersion = good;
    badVersion[12] = 9;
    const Case cases[] = {
        {good.substr(0, good.size() - 5), "s.cat: offset 112: zone counts announce 2 records but 51 bytes follow"},
        {good.substr(0, 20), "s.cat: offset 20: the file ends inside a value"},
        {badMagic, "s.cat: offset 0: not a star zone file"},
        {badVersion, "s.cat: offset 20: unknown zone file version 0.9"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { ReadStar1Catalog(c.bytes, "s.cat"); }).find(c.expected), std::string::npos)
            << c.expected;
}

// The round trip through Gzip and Gunzip joins both steps of a normal read. A catalogue in which
// the object has no number gives an empty designation rather than "0".
TEST(DsoCatalogReader, ReadsRecordsWithTheirDesignations) {
    const auto objects = ReadDsoCatalog(Gunzip(Gzip(DsoStream({kM31, kNebula})), "c.dat"), "c.dat");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].id, 7u);
    EXPECT_EQ(objects[0].morphology, "SA(s)b");
    EXPECT_DOUBLE_EQ(objects[0].majorAxis, 3.15);
    EXPECT_EQ(objects[0].orientation, 35);
    EXPECT_DOUBLE_EQ(objects[0].distance, 778);
    EXPECT_EQ(objects[0].Designation(DsoCatalog::NGC), "224");
    EXPECT_EQ(objects[0].Designation(DsoCatalog::M), "31");
    EXPECT_EQ(objects[0].Designation(DsoCatalog::IC), "");
    EXPECT_EQ(objects[1].type, 11);
    EXPECT_EQ(objects[1].Designation(DsoCatalog::PK), "120+09.1");
}

TEST(DsoCatalogReader, TruncatedGarbledAndCorruptStreamsNameFileAndOffset) {
    const std::string good = DsoStream({kM31, kNebula});
    std::string badType = good;
    // The first record starts after the two header strings (4+8 and 4+16 bytes); its type follows 4+4*8 bytes.
    const std::size_t typeAt = 32 + 4 + 32;
    // The type is a four-byte integer with its high byte first, so the last byte alone turns it
    // into 40. The error names offset 68, where that value begins.
    badType[typeAt + 3] = 40;
    std::string badVersion = good;
    // The version string takes eight bytes for its four characters, after a four-byte length. Byte
    // 5 is the low half of the first character, so 3.16 becomes 4.16.
    badVersion[5] = '4';
    const std::string zipped = Gzip(good);
    struct Case {
        std::function<void()> read;
        std::string expected;
    };
    // The lambdas hold references to the strings above and run later, inside ErrorOf, so those
    // strings must outlive the loop.
    const Case cases[] = {
        {[&] { ReadDsoCatalog(good.substr(0, good.size() - 3), "c.dat"); }, "c.dat: offset"},
        {[&] { ReadDsoCatalog(good.substr(0, 60), "c.dat"); }, "c.dat: offset 60: the file ends inside a value"},
        {[&] { ReadDsoCatalog(badType, "c.dat"); }, "c.dat: offset 68: object type 40 is outside 0..36"},
        {[&] { ReadDsoCatalog(badVersion, "c.dat"); }, "is not 3.16"},
        {[&] { Gunzip(zipped.substr(0, zipped.size() / 2), "c.dat"); }, "c.dat: offset"},
        {[&] { Gunzip("not gzip at all", "c.dat"); }, "c.dat: offset 2: gzip data is corrupt"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.read).find(c.expected), std::string::npos) << c.expected << " / " << ErrorOf(c.read);
}
