/*
 * Gives the satellite tests fixed element sets, places and times, a live ISS built from them, and
 * PyEphem's numbers to compare with. The clock stands about four days after the element sets were
 * taken, so results do not depend on the day the tests run. Ephem uses the same ISS lines as Iss()
 * unless told otherwise, which keeps both sides of a comparison on one orbit. SatelliteSky builds
 * the sky for a test, whereas CatalogueEarth serves fixtures that bring their own data provider
 * and must have set it beforehand.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/CrashReportHook.h"
#include "platform/Time/Clock.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/sky/RealSkyFixture.h"

namespace SatelliteTestSupport {

// Element sets of January 2018 from the packaged satellite data.
constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
constexpr const char* kNoaa1 = "1 33591U 09005A   18020.91958580  .00000107  00000-0  83477-4 0  9992";
constexpr const char* kNoaa2 = "2 33591  99.1238 356.1693 0014450  24.0615 336.1228 14.12247534461122";

// 2018-01-25 00:00 UTC.
constexpr std::int64_t kNowMs = 1516838400000;
// 2440587.5 is the Julian date of the Unix epoch. kNowMs is 17556 whole days after it, which gives
// 2458143.5.
constexpr double kNowJd = 2440587.5 + kNowMs / 86400000.0;
constexpr double kSecond = 1.0 / 86400.0;

struct Place {
    double latitude, longitude;
};
constexpr Place kTokyo{35.6895, 139.6917};
constexpr Place kBerlin{52.52, 13.405};

inline double Jd(int y, int mo, int d, int h, int mi, int s) {
    // Days from 2018-01-01 0h UTC (JD 2458119.5); the tests stay in January 2018.
    EXPECT_EQ(y, 2018);
    EXPECT_EQ(mo, 1);
    // January 25 at 9:00:00 gives 2458119.5 + 24 + 0.375 = 2458143.875. Year and month are checked
    // but do not enter the result.
    return 2458119.5 + (d - 1) + (h + (mi + s / 60.0) / 60.0) / 24.0;
}

inline std::shared_ptr<Morvane::Sky::Data::Satellite> Record(std::int32_t id, const std::string& name,
                                                             const std::string& line1, const std::string& line2,
                                                             std::optional<double> minJd = std::nullopt,
                                                             std::optional<double> maxJd = std::nullopt) {
    auto r = std::make_shared<Morvane::Sky::Data::Satellite>();
    // The length check lets a test pass a broken, very short line: it gets "x" as its number,
    // where substr could throw.
    r->Id = id, r->Name = name, r->NoradId = line1.size() > 7 ? line1.substr(2, 5) : "x", r->CosparId = "98067A";
    r->Tle = Morvane::Sky::Data::Tle{line1, line2, minJd, maxJd};
    return r;
}

// PyEphem's numbers for a satellite at a place (see satellite_reference.py).
inline std::vector<double> Ephem(const std::string& mode, const Place& place, std::vector<std::string> extra,
                                 std::size_t expected, const char* l1 = kIss1, const char* l2 = kIss2) {
    std::vector<std::string> args{mode, l1, l2, std::to_string(place.latitude), std::to_string(place.longitude)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto values = SolarTestSupport::RunReference("Objects/Satellites/satellite_reference.py", args, error);
    // A wrong count does not stop the test, so callers have to check the size before they index
    // the values.
    EXPECT_EQ(values.size(), expected) << "reference failed (scripts/setup installs python3-ephem): " << error;
    return values;
}

inline std::string Num(double v) {
    char buffer[64];
    // Nine decimals of a day are about 0.0001 seconds. The six decimals of std::to_string would
    // step by 0.086 seconds, in which a satellite moves several hundred metres.
    std::snprintf(buffer, sizeof buffer, "%.9f", v);
    return buffer;
}

// What the crash reporter heard.
class CrashRecorder : public Morvane::Astronomy::CrashReportHook::Reporter {
public:
    void Log(const std::string& message) override { logs.push_back(message); }
    void RecordNonFatal(const std::string& message, std::exception_ptr) override { nonFatals.push_back(message); }
    std::vector<std::string> logs, nonFatals;
};

// The real Sun and Earth, the clock in January 2018 and a crash recorder.
class SatelliteSky : public SkyTestSupport::RealSky {
protected:
    // Clock and crash recorder come first, so that building the sky already runs at the fixed time
    // and its reports are recorded.
    void SetUp() override {
        Engine::Clock::SetUtcNowMs(kNowMs);
        crash_ = std::make_shared<CrashRecorder>();
        Morvane::Astronomy::CrashReportHook::Set(crash_);
        RealSky::SetUp();
    }
    // Undone in reverse order: the sky is taken down while the recorder still listens and the
    // clock is still fixed.
    void TearDown() override {
        RealSky::TearDown();
        Morvane::Astronomy::CrashReportHook::Set(nullptr);
        Engine::Clock::Reset();
    }
    std::shared_ptr<Morvane::Sky::SolarObject> EarthPtr() { return byId_.at(3); }
    std::shared_ptr<Morvane::Sky::Satellite> Iss(std::optional<double> minJd = std::nullopt,
                                                 std::optional<double> maxJd = std::nullopt) {
        // A new satellite is made on each call, so updating one leaves the others alone. The
        // optional dates go into the record beside the lines.
        return Morvane::Sky::Satellite::Create(Record(25544, "ISS (ZARYA)", kIss1, kIss2, minJd, maxJd), EarthPtr());
    }
    std::unique_ptr<Morvane::Sky::PlanetNavigator> At(const Place& place) {
        return NavigatorAt({"", place.latitude, place.longitude, "UTC"});
    }
    std::shared_ptr<CrashRecorder> crash_;
};

// The catalogue's Earth, made by the solar constructor from the data provider it
// holds: the satellites' parent. None when the catalogue has no bodies.
inline std::shared_ptr<Morvane::Sky::SolarObject> CatalogueEarth() {
    // The result is null when there are no bodies or none has id 3, so callers check it before
    // use.
    const auto bodies = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObjects();
    if (!bodies) return nullptr;
    for (const auto& body : *bodies)
        if (body->id() == 3) return body;
    return nullptr;
}

} // namespace SatelliteTestSupport
