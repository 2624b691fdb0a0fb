/*
 * Checks the cell index computed in C++ against h3-js, which H3Reference runs as a separate
 * process. The comparison tests gather their queries first, fetch all the cells in one run and
 * compare them as 16 hex digits. The other tests pin a known cell, the form of the hash and the
 * zero returned for bad input. LatLngToCell takes radians, while H3Hash takes degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/LocationService/H3Index.h"
#include "common/LocationService/LocationH3Extension.h"
#include "tests/sky/H3Reference.h"

using Morvane::LocationService::H3Index;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationH3Extension;
using TestSupport::H3Reference;

namespace {

// h3-js's own degree conversion, so that both sides see the same radians.
double Rad(double deg) { return deg * M_PI / 180; }

// h3-js drops the leading zero of the 16 digits.
std::string Padded(const std::string& js) { return std::string(16 - std::min<size_t>(16, js.size()), '0') + js; }

// A failed run gives an empty list, so the size check stops here before expected is indexed. All
// mismatches are counted but only the first ten printed, since one systematic error could produce
// thousands.
void ExpectSameAsReference(const std::vector<H3Reference::Query>& queries) {
    auto expected = H3Reference::Cells(queries);
    ASSERT_EQ(expected.size(), queries.size()) << "h3-js did not answer; is it installed in " << H3Reference::Dir();
    int wrong = 0;
    for (size_t i = 0; i < queries.size(); ++i) {
        const auto& q = queries[i];
        double lat = q.radians ? q.lat : Rad(q.lat), lng = q.radians ? q.lng : Rad(q.lng);
        std::string ours = H3Index::ToHex(H3Index::LatLngToCell(lat, lng, q.res), 16);
        if (ours != Padded(expected[i]) && ++wrong <= 10)
            ADD_FAILURE() << "lat " << q.lat << " lng " << q.lng << " res " << q.res << ": " << ours << " vs "
                          << expected[i];
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST(H3IndexTest, KnownCellOfTheDefaultPlace) {
    // H3 fills the levels finer than the resolution with ones: at resolution 3 twelve levels of 3
    // bits remain, 36 bits or nine f digits.
    EXPECT_EQ(LocationH3Extension::H3Hash(55, 83, 3), "0830bb0fffffffff");
    EXPECT_EQ(LocationH3Extension::H3Hash(Location(), 3), "0830bb0fffffffff");
}

TEST(H3IndexTest, AlwaysSixteenLowerCaseDigits) {
    for (auto [lat, lng, res] :
         std::vector<std::tuple<double, double, int>>{{0, 0, 0}, {-89.9, 179.9, 6}, {12.3, -45.6, 3}}) {
        std::string h = LocationH3Extension::H3Hash(lat, lng, res);
        ASSERT_EQ(h.size(), 16u);
        // The cast matters because isdigit is undefined for a negative char.
        for (char c : h) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << h;
    }
}

TEST(H3IndexTest, RefusesWhatIsNotAPointOrAResolution) {
    EXPECT_EQ(H3Index::LatLngToCell(NAN, 0, 3), 0u);
    EXPECT_EQ(H3Index::LatLngToCell(0, INFINITY, 3), 0u);
    // Resolutions run from 0 to 15, so 16 and -1 are the nearest values outside.
    EXPECT_EQ(H3Index::LatLngToCell(0, 0, 16), 0u);
    EXPECT_EQ(H3Index::LatLngToCell(0, 0, -1), 0u);
}

TEST(H3IndexTest, MatchesH3JsAtPolesAntimeridianAndRandomPoints) {
    std::vector<H3Reference::Query> q;
    std::vector<std::pair<double, double>> special = {
        {90, 0},           {-90, 0},      {90, 123},      {-90, -45},          {89.9999, 180},
        {-89.9999, -180},  {0, 180},      {0, -180},      {65.5, 179.9999999}, {65.5, -179.9999999},
        {-17.8, 180},      {-17.8, -180}, {52.0, 179.99}, {-16.5, -179.99},    {55, 83},
        {48.8566, 2.3522}, {0, 0}};
    // The fixed seed repeats the same points on each run, so a mismatch can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    // The arcsine spreads the points evenly over the sphere, 0.5 giving 30 degrees; evenly drawn
    // latitudes would crowd the poles.
    for (int i = 0; i < 600; ++i) special.emplace_back(std::asin(u(rng)) * 180 / M_PI, 180 * u(rng));
    for (auto [lat, lng] : special)
        for (int res : {0, 1, 2, 3, 5, 6, 9, 15}) q.push_back({false, lat, lng, res});
    ExpectSameAsReference(q);
}

TEST(H3IndexTest, MatchesH3JsNearPentagonsAndCellEdges) {
    auto points = H3Reference::HardPoints();
    // Without this check a script that printed nothing would leave no points to compare.
    ASSERT_GT(points.size(), 500u);
    std::vector<H3Reference::Query> q;
    for (auto [lat, lng] : points)
        for (int res : {3, 4, 6, 7}) q.push_back({false, lat, lng, res});
    ExpectSameAsReference(q);
}

TEST(H3IndexTest, HashUsesSinglePrecisionRadians) {
    // The key is the cell of the radians made with the float value of pi/180.
    std::vector<H3Reference::Query> q;
    std::vector<std::tuple<double, double, int>> places = {{55, 83, 3},        {55, 83, 6},   {-33.8688, 151.2093, 6},
                                                           {64.5, -179.99, 3}, {89.99, 0, 6}, {-45.1, 170.3, 6}};
    // Marked as radians so that h3-js takes the product as it is and does not convert with its
    // own, more exact factor.
    for (auto [lat, lng, res] : places)
        q.push_back({true, lat * Location::kDegToRadF, lng * Location::kDegToRadF, res});
    auto expected = H3Reference::Cells(q);
    ASSERT_EQ(expected.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        auto [lat, lng, res] = places[i];
        EXPECT_EQ(LocationH3Extension::H3Hash(lat, lng, res), Padded(expected[i])) << lat << " " << lng;
    }
}
