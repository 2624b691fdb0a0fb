/*
 * Gives tests satellites from a fixed element-set fixture. One reader picks out the station's set,
 * another turns the whole file into data records, and the installer puts a satellite into a cache
 * and registers a pass search for it. That search is set through a static call on
 * SkyObjectCalculator, so it outlasts the test that installed it until it is reset.
 */
#pragma once
#include "astronomy/norad/ElementSet.h"
#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Site.h"
#include "astronomy/norad/Track/Track.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "tests/sky/RealSkyFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace SkyTestSupport {

// The station's element set of January 2018 from the gpredict fixture.
inline Morvane::Astronomy::Norad::ElementSet IssSet() {
    using Morvane::Astronomy::Norad::ElementSet;
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/tests/fixtures/satellites/gpredict-2018-01.tle");
    std::string name, l1, l2;
    // Records are three lines with the name first; reading them as one condition keeps the groups
    // in step and drops an incomplete last group.
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2))
        if (auto set = ElementSet::Parse(name, l1, l2, nullptr); set && l1.rfind("1 25544", 0) == 0) return *set;
    // ADD_FAILURE marks the test failed but runs on, since ASSERT cannot be used in a function
    // that returns a value; the set below only gives it something to return.
    ADD_FAILURE() << "no ISS in the gpredict fixture";
    return *ElementSet::Parse("", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                              "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
}

// Every element set of the gpredict fixture as a satellite record, by catalogue number.
inline std::vector<std::shared_ptr<Morvane::Sky::Data::SkyObject>> GpredictSatelliteRecords() {
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/tests/fixtures/satellites/gpredict-2018-01.tle");
    std::string name, l1, l2;
    std::vector<std::shared_ptr<Morvane::Sky::Data::SkyObject>> records;
    while (std::getline(in, name) && std::getline(in, l1) && std::getline(in, l2)) {
        auto r = std::make_shared<Morvane::Sky::Data::Satellite>();
        // Characters 2 to 6 hold the number: "1 25544U" gives 25544. Going through an integer
        // drops leading zeros, so "00005" becomes NoradId "5".
        r->Id = std::stoi(l1.substr(2, 5));
        r->Name = name;
        r->NoradId = std::to_string(r->Id);
        r->Tle = Morvane::Sky::Data::Tle{l1, l2, std::nullopt, std::nullopt};
        records.push_back(r);
    }
    return records;
}

// Puts the station of the set into the cache and lets the appearance search
// use the satellites' pass search at the place (reset it in TearDown).
inline std::shared_ptr<Morvane::Sky::Satellite> InstallIss(Morvane::Sky::SkyCalculator::SkyObjectCache& cache,
                                                           const std::shared_ptr<Morvane::Sky::SolarObject>& earth,
                                                           const Morvane::Astronomy::Norad::ElementSet& set,
                                                           const Place& place) {
    using namespace Morvane::Astronomy::Norad;
    using namespace Morvane::Sky;
    auto iss = std::make_shared<Satellite>(25544, 25544, "ISS (ZARYA)", "1998-067A", earth, set.Line1(), set.Line2());
    iss->NoradId = 25544;
    cache.Add(SkyObjectType::Satellite, 25544, iss);
    auto orbit = std::make_shared<Sgp4Orbit>(set);
    auto site = std::make_shared<Site>(place.latitude, place.longitude, 0.0);
    // The captured shared pointers keep orbit, site and satellite alive after this function
    // returns.
    SkyObjectCalculator::SetSatelliteAppearances([orbit, site, iss](SkyObject& obj, INavigator&, int, double fromJD,
                                                                    double toJD, double filter,
                                                                    double) -> std::optional<std::vector<Appearance>> {
        // Compared by address: another object with number 25544 gets no answer, which is distinct
        // from an empty list of passes.
        if (&obj != iss.get()) return std::nullopt;
        const double epoch = orbit->EpochJd();
        std::vector<Appearance> out;
        // Pass times are minutes from the set's epoch: a start half a day after it goes in as 720,
        // and a pass time of 720 comes back as epoch + 0.5.
        for (const auto& p :
             Track::CalcPassData(*site, *orbit, (fromJD - epoch) * 1440, (toJD - epoch) * 1440, true, false)) {
            auto jd = [&](const std::optional<AzElTime>& a) { return a ? epoch + a->TimeMpe / 1440 : 0.0; };
            // With a filter of 20, a pass peaking at 15 degrees is dropped; one without a maximum
            // is kept, with 0.0 as that date.
            if (p.Max && p.Max->ElevationDeg() < filter) continue;
            out.emplace_back(jd(p.Aos), jd(p.Los), jd(p.Max));
        }
        return out;
    });
    return iss;
}

} // namespace SkyTestSupport
