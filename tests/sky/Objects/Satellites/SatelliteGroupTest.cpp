/*
 * Checks that a satellite group takes its orbit, position, brightness and time limits from its
 * leading satellite. GroupRecord supplies the member numbers and Iss() the live leader, and the
 * group's answers are compared with the same calls on that leader. The leader is then given other
 * elements, or replaced, to show that the group follows it instead of holding on to what it had
 * when created.
 */
#include "sky/Objects/Satellites/SatelliteGroup.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::MathLib::Vector3D;
using Morvane::Sky::SatelliteGroup;
namespace Data = Morvane::Sky::Data;

std::shared_ptr<Data::SatelliteGroup> GroupRecord(std::vector<std::int32_t> ids) {
    auto r = std::make_shared<Data::SatelliteGroup>();
    r->Id = 3, r->Name = "ISS and visitors", r->SatelliteIds = std::move(ids);
    return r;
}

using SatelliteGroupObject = SatelliteSky;

TEST_F(SatelliteGroupObject, NoMembersNoLeaderNoGroup) {
    EXPECT_FALSE(SatelliteGroup::LeadingSatelliteId(GroupRecord({}).get()));
    auto missing = GroupRecord({});
    // An absent list is a separate state from an empty one, and both must give no leader. With
    // members, the first number listed leads.
    missing->SatelliteIds.reset();
    EXPECT_FALSE(SatelliteGroup::LeadingSatelliteId(missing.get()));
    EXPECT_FALSE(SatelliteGroup::LeadingSatelliteId(nullptr));
    EXPECT_EQ(SatelliteGroup::LeadingSatelliteId(GroupRecord({25544, 43205}).get()), 25544);
    EXPECT_FALSE(SatelliteGroup::Create(GroupRecord({25544}), nullptr));
    EXPECT_FALSE(SatelliteGroup::Create(nullptr, Iss()));
}

TEST_F(SatelliteGroupObject, FollowsItsLeaderIncludingANewElementSet) {
    auto iss = Iss();
    auto group = SatelliteGroup::Create(GroupRecord({25544, 43205}), iss);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->type(), Morvane::Sky::SkyObjectType::SatelliteGroup);
    EXPECT_EQ(group->SatelliteIds(), (std::vector<std::int32_t>{25544, 43205}));
    EXPECT_EQ(group->LeadingSatelliteId(), 25544);
    const double jd = kNowJd + 0.3;
    const auto before = group->OrbitByJd(jd);
    ASSERT_TRUE(before);
    EXPECT_EQ(before, iss->Orbits().front());
    // The satellite keeps its number but gets the NOAA lines, and the group is not told. An orbit
    // copied at creation would still equal the earlier one and fail the next check.
    iss->UpdateData(Record(25544, "ISS (ZARYA)", kNoaa1, kNoaa2), EarthPtr());
    const auto after = group->OrbitByJd(jd);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, iss->Orbits().front());
    auto navigator = At(kTokyo);
    EXPECT_EQ(group->GetPosition(jd, *navigator), iss->GetPosition(jd, *navigator));
    EXPECT_EQ(group->GetPosition(jd, Vector3D::zero()), iss->GetPosition(jd, Vector3D::zero()));
    group->UpdatePositions(jd, *navigator, nullptr);
    EXPECT_EQ(group->RealPosition, iss->GetPosition(jd, Vector3D::zero()));
    EXPECT_LT((group->Position - iss->GetPosition(jd, *navigator)).magnitude(), 1e-9);
    EXPECT_EQ(group->MinInterval(kNowJd), iss->MinInterval(kNowJd));
    EXPECT_EQ(group->MaxInterval(kNowJd), iss->MaxInterval(kNowJd));
    // The ISS lines date from day 20.898 of January and kNowJd is January 25, so this interval
    // ends about 15.1 days after them and is refused. The next one ends after about 5.1 days and
    // passes.
    EXPECT_FALSE(group->IsValidTimeInterval(kNowJd, kNowJd + 11));
    EXPECT_TRUE(group->IsValidTimeInterval(kNowJd, kNowJd + 1));
    // Setting orbits of its own does nothing.
    group->Orbits({});
    EXPECT_EQ(group->Orbits().size(), 1u);
}

TEST_F(SatelliteGroupObject, TheMagnitudeIsTheLeaders) {
    auto iss = Iss();
    auto group = SatelliteGroup::Create(GroupRecord({25544}), iss);
    auto navigator = At(kTokyo);
    for (double jd : {Jd(2018, 1, 25, 9, 29, 38), Jd(2018, 1, 25, 9, 31, 0), Jd(2018, 1, 25, 9, 0, 0)})
        EXPECT_EQ(group->GetMagnitude(&Sun(), jd, *navigator), iss->GetMagnitude(&Sun(), jd, *navigator));
    // Equal answers above could both be constant. These two show a real change within 82 seconds:
    // below 7 at first, then exactly 99.
    EXPECT_LT(group->GetMagnitude(&Sun(), Jd(2018, 1, 25, 9, 29, 38), *navigator), 7);
    EXPECT_EQ(group->GetMagnitude(&Sun(), Jd(2018, 1, 25, 9, 31, 0), *navigator), 99);
    // A newer record with another leader moves the group along.
    auto noaa = Morvane::Sky::Satellite::Create(Record(33591, "NOAA 19", kNoaa1, kNoaa2), EarthPtr());
    group->UpdateData(GroupRecord({33591}), noaa);
    EXPECT_EQ(group->Leading(), noaa);
    // Null is ignored here, so the group keeps the leader it has.
    group->SetLeadingSatellite(nullptr);
    EXPECT_EQ(group->Leading(), noaa);
}

} // namespace
