/*
 * Tests the HEALPix sky map from its geometry up to a real file. Centre and Pixel are checked
 * against each other and against known angles, then ReadFits is fed small FITS images that Fits
 * and Table build in memory, some valid and some to be refused. At joins the two halves, turning a
 * direction into the value read for its pixel. The last test needs the fetched inputs and is
 * skipped without them.
 */
#include "tools/gala/HealpixMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Morvane::Tools::HealpixMap;
constexpr double kPi = std::numbers::pi;

// Every pixel's centre lies in that pixel, on coarse and fine grids.
TEST(HealpixMap, EveryPixelCentreFallsInItsOwnPixel) {
    for (int nside : {1, 2, 4, 32}) {
        // A grid has 12 * nside^2 pixels, so nside 32 gives 12288.
        const std::int64_t pixels = 12LL * nside * nside;
        int wrong = 0;
        for (std::int64_t p = 0; p < pixels; ++p) {
            double theta = 0, phi = 0;
            HealpixMap::Centre(nside, p, theta, phi);
            // Mismatches are counted, so a broken grid gives one failure with its total instead of
            // thousands of lines.
            wrong += HealpixMap::Pixel(nside, theta, phi) != p;
        }
        EXPECT_EQ(wrong, 0) << "nside " << nside;
    }
}

// The twelve base pixels: four round the north pole, four on the equator, four round the south pole.
TEST(HealpixMap, TheBasePixelsSitWhereTheGridPutsThem) {
    struct Case {
        std::int64_t pixel;
        double theta, phi;
    };
    // In the ring layout at nside 1 the polar rows lie at cos(theta) = 2/3 and -2/3, and theta
    // runs from 0 at the north pole to pi at the south.
    const double north = std::acos(2.0 / 3.0), south = std::acos(-2.0 / 3.0);
    for (const Case& c : {Case{0, north, kPi / 4}, Case{3, north, 7 * kPi / 4}, Case{4, kPi / 2, 0},
                          Case{6, kPi / 2, kPi}, Case{8, south, kPi / 4}, Case{11, south, 7 * kPi / 4}}) {
        double theta = 0, phi = 0;
        HealpixMap::Centre(1, c.pixel, theta, phi);
        EXPECT_NEAR(theta, c.theta, 1e-12) << c.pixel;
        EXPECT_NEAR(phi, c.phi, 1e-12) << c.pixel;
    }
    EXPECT_EQ(HealpixMap::Pixel(1, 0.01, 0.1), 0);
    // Just short of a full turn in phi falls in the last quarter, so near the south pole this is
    // the last pixel, 11.
    EXPECT_EQ(HealpixMap::Pixel(1, kPi - 0.01, 2 * kPi - 0.1), 11);
    EXPECT_EQ(HealpixMap::Pixel(32, 0.0, 0.0), 0) << "the pole itself";
}

// A FITS file of header blocks and a table of big-endian single values.
std::vector<std::uint8_t> Fits(const std::vector<std::string>& table, const std::vector<float>& values) {
    std::vector<std::uint8_t> bytes;
    auto block = [&](std::vector<std::string> cards) {
        cards.push_back("END");
        std::string text;
        // Header cards are exactly 80 characters, padded with spaces. A card passed in must not be
        // longer, because the unsigned subtraction would wrap.
        for (auto& c : cards) text += c + std::string(80 - c.size(), ' ');
        // Rounds up to whole 2880-byte blocks: the table's eight cards plus END make 720
        // characters, padded to 2880.
        text.resize((text.size() + 2879) / 2880 * 2880, ' ');
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    block({"SIMPLE  =                    T", "BITPIX  =                    8", "NAXIS   =                    0"});
    block(table);
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Takes the highest byte first whatever the host's byte order, so 1.0f is written as 3F 80
        // 00 00.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    bytes.resize((bytes.size() + 2879) / 2880 * 2880, 0);
    return bytes;
}

// The caller keeps form and rowBytes in step, as nothing here derives one from the other: "6E" is
// six 4-byte values, hence 24. NSIDE is fixed at 1, so a complete map holds 12 values.
std::vector<std::string> Table(const std::string& ordering, const std::string& form, int rowBytes, int rows) {
    return {"XTENSION= 'BINTABLE'           / binary table extension",
            "NAXIS1  = " + std::to_string(rowBytes),
            "NAXIS2  = " + std::to_string(rows),
            "TFIELDS =                    1",
            "TTYPE1  = 'I_STOKES'",
            "TFORM1  = '" + form + "'",
            "ORDERING= '" + ordering + "'           / Pixel ordering scheme",
            "NSIDE   =                    1 / Resolution parameter of HEALPIX"};
}

TEST(HealpixMap, ReadsTheFirstColumnOfARingOrderedTable) {
    std::vector<float> values;
    // Multiples of 1.5 are exact in a float, so the values can be compared for equality after the
    // round trip.
    for (int i = 0; i < 12; ++i) values.push_back(i * 1.5f - 3);
    HealpixMap map;
    std::string error;
    // Two rows of six values each.
    ASSERT_TRUE(map.ReadFits(Fits(Table("RING", "6E", 24, 2), values), error)) << error;
    EXPECT_EQ(map.nside(), 1);
    EXPECT_EQ(map.values(), values);
    // Pixel 6 is centred on this direction, so the lookup gives 6 * 1.5 - 3 = 6.
    EXPECT_EQ(map.At(kPi / 2, kPi), values[6]);
}

TEST(HealpixMap, RefusesWhatItCannotRead) {
    const std::vector<float> twelve(12, 1.0f);
    struct Case {
        std::vector<std::uint8_t> bytes;
        // Serves both as the label of the case and as the fragment the error message must contain.
        const char* why;
    };
    const Case cases[] = {
        {Fits(Table("NESTED", "12E", 48, 1), twelve), "NESTED"},
        {Fits(Table("RING", "12D", 96, 1), twelve), "TFORM1"},
        {Fits(Table("RING", "11E", 44, 1), twelve), "one value for each"},
        {std::vector<std::uint8_t>(2880, ' '), "not a FITS file"},
    };
    for (const Case& c : cases) {
        HealpixMap map;
        std::string error;
        EXPECT_FALSE(map.ReadFits(c.bytes, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// The fetched WMAP V-band map is galactic: its plane towards the centre is far brighter than
// the cosmic background at the poles.
TEST(HealpixMap, TheFetchedWmapMapIsBrightAlongTheGalacticPlane) {
    const std::filesystem::path file = std::filesystem::path(NOCTILO_INPUT_CACHE) /
                                       "healpy-data-1.16.1-1/usr/share/healpy/test/data/"
                                       "wmap_band_iqumap_r9_7yr_V_v4_udgraded32.fits";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the catalogue inputs are not fetched";
    HealpixMap map;
    std::string error;
    ASSERT_TRUE(map.ReadFits(file.string(), error)) << error;
    ASSERT_EQ(map.nside(), 32);
    // The angles are galactic: theta pi/2 is the plane, and phi is the longitude, here 10 degrees.
    const double toward = map.At(kPi / 2, 10 * kPi / 180);
    EXPECT_GT(toward, 1.0) << "mK near the galactic centre";
    // 0.05 radians is just under 3 degrees from either pole.
    for (double theta : {0.05, kPi - 0.05}) EXPECT_LT(std::fabs(map.At(theta, 1.0)), 0.3) << theta;
}

} // namespace
