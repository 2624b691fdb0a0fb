/*
 * Runs the stargazing index over loopback servers: one serves the parameter file, the other
 * answers the weather query. The fixture fixes the clock, writes a parameter file with a
 * visibility default of its own, and points the data source and the parameters at the servers.
 * Answers arrive through callbacks while frames are pumped, so the helpers count calls to catch a
 * missing or repeated one. The Berlin and Tromsø tests also take a real sky from SkyParts and work
 * out the expected values again from the weather fixture's hourly functions.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexCalculator.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Utils.h"
#include "platform/Time/Clock.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/Forecast/ForecastDataSource.h"
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexDelegate.h"
#include "tests/common/NetFixture.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"
#include "tests/sky/SkyCalculator/Forecast/WeatherFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Sky::SkyCalculator;
using namespace WeatherTestSupport;
using Morvane::Json;
namespace fs = std::filesystem;

constexpr long long kFirstDay = 1781136000;                      // 2026-06-11 00:00 UTC
constexpr std::int64_t kNoon = (kFirstDay + 12 * 3600) * 1000LL; // the clock of the test
constexpr std::int64_t kHourMs = 3600000;

// The catalogue's Sun, Moon and planets outside a test of their own.
class SkyParts : public SkyTestSupport::RealSky {
public:
    // googletest declares TestBody pure virtual, so an empty one is needed to create a SkyParts as
    // a plain object.
    void TestBody() override {}
    // The framework doesn't run SetUp and TearDown for a plain object, so a test calls Up and Down
    // itself.
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    bool HasCatalogue() const { return fs::exists(GeneratedFile()); }
    std::shared_ptr<Calculator> CalculatorAt(const SkyTestSupport::Place& place) {
        return SkyTestSupport::PlacedCalculator(provider_.get(), place, NavigatorAt(place));
    }
};

class StargazingNet : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Engine::Clock::SetUtcNowMs(kNoon);
        // The parameters keep state between calls, so it is cleared before and after each test.
        StargazingIndexParams::ResetForTests();
        root_ = home_.Path() / "served";
        fs::create_directories(root_);
        graphql_ = TestSupport::ServerProcess::GraphQL();
        files_ = TestSupport::ServerProcess::Files(root_.string());
        TestSupport::HttpFetch(graphql_->Url("/__control"), Json({{"reset", true}}).dump());
        states_.url = graphql_->Url("");
        source_ = std::make_unique<ForecastDataSource>(std::nullopt, std::nullopt);
        source_->States(&states_);
        // The folder and file name are appended to this URL, so the file written below is asked
        // for as /f/StargazingIndex/StargazingIndexParams.json.
        StargazingIndexParams::ServerUrlForTests(files_->Url("/f"));
        fs::create_directories(root_ / "StargazingIndex");
        auto params = StargazingIndexParams::CreateDefault();
        params.VisibilityDefault = 0.9; // tells the served file from the built-in defaults
        Morvane::Utils::WriteAllTextSafe((root_ / "StargazingIndex" / StargazingIndexParams::Filename).string(),
                                         params.ToDictionary().dump());
    }
    void TearDown() override {
        StargazingIndexParams::ResetForTests();
        Engine::Clock::Reset();
    }
    Json FileLog() { return Json::parse(TestSupport::HttpFetch(files_->Url("/__log"))); }
    int WeatherRequests() {
        int n = 0;
        // Counts the answers to the weather query alone, so other queries to the same server don't
        // disturb the figure.
        for (auto& a : Json::parse(TestSupport::HttpFetch(graphql_->Url("/__answered"))))
            n += a["operationName"] == ForecastDataSource::QueryName;
        return n;
    }
    void ServeBerlin() {
        TestSupport::HttpFetch(graphql_->Url("/__control"),
                               Json({{"set",
                                      {{"weather",
                                        {{"forecasts", {{kBerlin.Hash(), TenDays(kBerlin, kFirstDay)}}},
                                         {"light", {{kBerlin.Hash(), 0.4}}}}}}}})
                                   .dump());
    }
    // UpdateDataAndCalc with the night and forecast of now; its one answer.
    std::optional<StargazingIndex> UpdateOnce(StargazingIndexCalculator& calc,
                                              const std::shared_ptr<IStargazingIndexDelegate>& delegate) {
        int calls = 0;
        std::optional<StargazingIndex> index;
        calc.UpdateDataAndCalc(0, 0, delegate, [&](std::optional<StargazingIndex> i) {
            ++calls;
            index = std::move(i);
        });
        EXPECT_TRUE(FramesUntil([&] { return calls > 0; }));
        // More frames after the answer give a wrongly repeated callback the chance to show up.
        Frames(5);
        EXPECT_EQ(calls, 1);
        return index;
    }
    struct Params {
        int calls = 0;
        std::optional<StargazingIndexParams> value;
    };
    std::function<void(std::optional<StargazingIndexParams>)> Into(Params& p) {
        // The callback keeps a reference, so p must outlive the download.
        return [&p](std::optional<StargazingIndexParams> v) {
            ++p.calls;
            p.value = std::move(v);
        };
    }

    fs::path root_;
    std::unique_ptr<TestSupport::ServerProcess> graphql_, files_;
    WeatherStates states_;
    std::unique_ptr<ForecastDataSource> source_;
};

TEST_F(StargazingNet, ParametersDownloadOnceADayWithTheirETag) {
    Params first, second;
    StargazingIndexParams::Download(std::nullopt, Into(first));
    // No frame runs between the two calls, so the second finds the first still under way; both
    // must be answered from one request.
    StargazingIndexParams::Download(std::nullopt, Into(second));
    ASSERT_TRUE(FramesUntil([&] { return first.calls && second.calls; }));
    Frames(3);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ASSERT_TRUE(first.value && second.value);
    EXPECT_DOUBLE_EQ(first.value->VisibilityDefault, 0.9);
    EXPECT_EQ(first.value->ToDictionary().dump(), second.value->ToDictionary().dump());
    EXPECT_EQ(FileLog().size(), 1u);
    EXPECT_TRUE(fs::exists(StargazingIndexParams::CombineParamsPath(std::nullopt)));
    EXPECT_EQ(StargazingIndexParams::CombineParamsPath(std::nullopt), (cache_ / "StargazingIndexParams.json").string());

    // An hour later the file is read without asking.
    Engine::Clock::SetUtcNowMs(kNoon + kHourMs);
    Params later;
    StargazingIndexParams::Download(std::nullopt, Into(later));
    // No frames are run first: a fresh file is answered before Download returns.
    EXPECT_EQ(later.calls, 1);
    ASSERT_TRUE(later.value);
    EXPECT_DOUBLE_EQ(later.value->VisibilityDefault, 0.9);
    EXPECT_EQ(FileLog().size(), 1u);

    // A day later it asks again with the ETag, and 304 keeps the file.
    Engine::Clock::SetUtcNowMs(kNoon + 25 * kHourMs);
    Params next;
    StargazingIndexParams::Download(std::nullopt, Into(next));
    ASSERT_TRUE(FramesUntil([&] { return next.calls == 1; }));
    ASSERT_TRUE(next.value);
    EXPECT_DOUBLE_EQ(next.value->VisibilityDefault, 0.9);
    const Json log = FileLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["path"], "/f/StargazingIndex/StargazingIndexParams.json");
    EXPECT_TRUE(log[1]["headers"].contains("If-None-Match"));
}

TEST_F(StargazingNet, ParametersWithoutAServerAreTheCachedFileOrNone) {
    StargazingIndexParams::ServerUrlForTests(std::string());
    Params p;
    StargazingIndexParams::Download(std::nullopt, Into(p));
    // With no file yet the callback still runs, before Download returns, but with no value.
    EXPECT_EQ(p.calls, 1);
    EXPECT_FALSE(p.value);
    auto cached = StargazingIndexParams::CreateDefault();
    cached.MoonGood = 0.25;
    Morvane::Utils::WriteAllTextSafe(StargazingIndexParams::CombineParamsPath(std::nullopt),
                                     cached.ToDictionary().dump());
    StargazingIndexParams::Download(std::nullopt, Into(p));
    EXPECT_EQ(p.calls, 2);
    ASSERT_TRUE(p.value);
    EXPECT_DOUBLE_EQ(p.value->MoonGood, 0.25);
    EXPECT_TRUE(FileLog().empty());
}

TEST_F(StargazingNet, BerlinEndToEndOverLoopback) {
    SkyParts sky;
    if (!sky.HasCatalogue()) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    sky.Up();
    const auto& berlin = SkyTestSupport::ReferencePlaces()[0];
    auto calculator = sky.CalculatorAt(berlin);
    std::shared_ptr<IStargazingIndexDelegate> delegate = StargazingIndexDelegate::Create(calculator);
    ASSERT_TRUE(delegate);
    ServeBerlin();
    StargazingIndexCalculator calc(std::nullopt, source_.get());

    const auto index = UpdateOnce(calc, delegate);
    ASSERT_TRUE(index);

    // The night: the local day of the clock (Berlin, summer time) from its sunset.
    const auto& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById(berlin.zone);
    const double night = Morvane::Astronomy::TimeUtils::StartOfDay(Morvane::Astronomy::TimeUtils::GetNowJD(), zone);
    EXPECT_NEAR(index->LocalNightJd, night, 1e-9);
    // Berlin is two hours ahead of UTC in June, so its 11 June begins at 22:00 UTC on the 10th.
    EXPECT_NEAR(night, 2461202.5 - 2.0 / 24, 1e-9);
    const auto sunset = delegate->SunRiseSetTime(night).second;
    ASSERT_GT(sunset, night);
    double cloudSum = 0;
    int cloudCount = 0;
    for (int h = 0; h < 240; ++h) {
        // Hour h as a Julian date: 2440587.5 is midnight UTC on 1 January 1970, and hour 0 gives
        // 2461202.5.
        const double t = 2440587.5 + (kFirstDay + h * 3600.0) / 86400;
        // The same margin of one second at both ends as in the calculation, so entries stamped on
        // the edge of the night fall on the same side.
        if (t >= sunset - 1.0 / 86400 && t <= night + 1 + 1.0 / 86400) {
            cloudSum += CloudPercent(h) / 100;
            ++cloudCount;
        }
    }
    ASSERT_GT(cloudCount, 0);
    EXPECT_NEAR(index->Cloudiness, cloudSum / cloudCount, 1e-6);
    EXPECT_NEAR(index->CloudinessFormulaValue, 1 - cloudSum / cloudCount, 1e-6);
    double visibility = 0;
    // Visibility is the mean of 24 hours, not just of those at night as with the clouds.
    for (int h = 0; h < 24; ++h) visibility += VisibilityKm(h) / 24;
    EXPECT_NEAR(index->Visibility, visibility, 1e-5);
    // A straight line from 0.75 at 5 km to 1 at 10 km, so this holds just while the fixture's mean
    // stays in that range.
    EXPECT_NEAR(index->VisibilityFormulaValue, 0.75 + (visibility * 1000 - 5000) / 5000 * 0.25, 1e-5);
    EXPECT_DOUBLE_EQ(index->LightPollution, 0.4);

    // The Moon against astronomy-engine's phase angle at the calculator's sample time.
    const double moonAt = calculator->CalcMoonPhaseTime(night);
    const auto ref = SkyTestSupport::CalcEngine({"moonphase", SkyTestSupport::Num(berlin.latitude),
                                                 SkyTestSupport::Num(berlin.longitude), SkyTestSupport::Num(moonAt),
                                                 SkyTestSupport::Num(moonAt)});
    ASSERT_EQ(ref.size(), 3u);
    // An angle of 180 degrees gives 0, 90 gives 0.5, and 0 or 360 gives 1. The margin of 0.01 is
    // 1.8 degrees.
    EXPECT_NEAR(index->MoonFormulaValue, std::fabs(ref[0] / 180 - 1), 0.01);
    std::vector<CalendarEventObject> main;
    for (int n : StargazingIndexCalculator::MainPlanetNums) main.emplace_back(Morvane::Sky::SkyObjectType::Planet, n);
    const auto up = calculator->CalcPlanetsAboveHorizon(main, night);
    // Two main planets up give 0.6; four would give 1.2 and are capped at 1.
    EXPECT_NEAR(index->PlanetsFormulaValue, std::min(1.0, 0.3 * static_cast<double>(up.size())), 1e-12);
    // The equation written out with the index's own parts, which were checked above, so this tests
    // how they are combined. Light pollution 0.4 makes the middle term 0.9.
    const double expected =
        index->CloudinessFormulaValue * index->VisibilityFormulaValue *
        (index->PlanetsFormulaValue * 0.25 + (0.75 + (1 - 0.4) / 4) + (1 - index->MoonFormulaValue) * 0.1) / 1.35;
    EXPECT_EQ(index->MagicValue, static_cast<int>(expected * 100));
    EXPECT_EQ(WeatherRequests(), 1);

    // While the file is fresh the next call reads it: the same index, no request.
    std::optional<StargazingIndex> again;
    // No frames are run, so the answer must come before the call returns.
    calc.UpdateDataAndCalc(0, 0, delegate, [&](std::optional<StargazingIndex> i) { again = std::move(i); });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToDictionary()->dump(), index->ToDictionary()->dump());
    EXPECT_EQ(WeatherRequests(), 1);
    // The last argument says whether defaults may stand in for a missing forecast; with false, the
    // index must come from the cached file. The second result tells whether the data are still
    // fresh.
    const auto [cached, upToDate] = calc.CalcForCache(0, 0, delegate, std::nullopt, false);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(upToDate);
    EXPECT_EQ(cached->MagicValue, index->MagicValue);
    sky.Down();
}

TEST_F(StargazingNet, WithoutANetworkTheDefaultsStillRateTheNight) {
    SkyParts sky;
    if (!sky.HasCatalogue()) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    sky.Up();
    auto calculator = sky.CalculatorAt(SkyTestSupport::ReferencePlaces()[0]);
    std::shared_ptr<IStargazingIndexDelegate> delegate = StargazingIndexDelegate::Create(calculator);
    states_.url.clear();
    StargazingIndexParams::ServerUrlForTests(std::string());
    StargazingIndexCalculator calc(std::nullopt, source_.get());
    LogCapture log;
    // The update answers with none rather than with the defaults; a caller that wants those asks
    // CalcForCache with true, as below.
    EXPECT_FALSE(UpdateOnce(calc, delegate));
    EXPECT_EQ(log.errors.size(), 1u);
    const auto& berlin = SkyTestSupport::ReferencePlaces()[0];
    // A failed request must not leave a forecast file, which a later call could take for data.
    EXPECT_FALSE(fs::exists(source_->CombineForecastDataPath(std::nullopt, berlin.latitude, berlin.longitude)));

    const auto [byDefault, upToDate] = calc.CalcForCache(0, 0, delegate, std::nullopt, true);
    ASSERT_TRUE(byDefault);
    EXPECT_FALSE(upToDate);
    EXPECT_DOUBLE_EQ(byDefault->CloudinessFormulaValue, 0.7);
    EXPECT_DOUBLE_EQ(byDefault->VisibilityFormulaValue, 0.95);
    EXPECT_GT(byDefault->MagicValue, 0);
    const auto [none, stale] = calc.CalcForCache(0, 0, delegate, std::nullopt, false);
    EXPECT_FALSE(none);
    EXPECT_FALSE(stale);
    // Without a delegate there is no sky to rate, even when defaults are allowed.
    EXPECT_FALSE(calc.CalcForCache(0, 0, nullptr, std::nullopt, true).first);
    sky.Down();
}

} // namespace

namespace {

// Tromsø on 21 December: the Sun neither rises nor sets, stays below the
// horizon, and the whole local day is night, so the forecast's clouds count.
TEST(StargazingPolarNight, TromsoTakesTheForecastsCloudCover) {
    SkyParts sky;
    if (!sky.HasCatalogue()) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    sky.Up();
    const auto& tromso = SkyTestSupport::ReferencePlaces()[4];
    auto calculator = sky.CalculatorAt(tromso);
    auto delegate = StargazingIndexDelegate::Create(calculator);
    ASSERT_TRUE(delegate);
    const auto& zone = Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById(tromso.zone);
    // Noon UTC is handed in so that the zone's offset can't push the date to a neighbouring day.
    const double day = Morvane::Astronomy::TimeUtils::StartOfDay(2461395.5 + 0.5, zone); // 2026-12-21
    const auto [rise, set] = delegate->SunRiseSetTime(day);
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(set, 0);
    const auto night = StargazingIndexCalculator::CalcNightTime(day, delegate.get());
    ASSERT_TRUE(night);
    EXPECT_DOUBLE_EQ(night->Low(), day);
    EXPECT_DOUBLE_EQ(night->High(), day + 1);

    // Turns the Julian date back into Unix seconds, rounded because the fraction of a day isn't
    // exact in a double. One hour is taken off so that the first entry lies before the night and
    // must be left out.
    const long long firstDay = static_cast<long long>(std::llround((day - 2440587.5) * 86400)) - 3600;
    const Json answer = {{"data", {{"weatherForecast", TenDays(kTromso, firstDay)}, {"lightPollution", 0.1}}}};
    auto forecast = ForecastData::FromDictionary(&answer, ForecastUnits::CA);
    ASSERT_TRUE(forecast);
    forecast->ConvertSystemOfUnits(ForecastUnits::SI);
    const auto index =
        StargazingIndexCalculator::Calc(day, delegate.get(), forecast, StargazingIndexParams::CreateDefault());
    ASSERT_TRUE(index);
    // The hours of the local day: from the fixture's second entry (its first is an hour before midnight).
    double sum = 0;
    // These are 25 hours, since both midnights lie on the edges of the night and count; entry 0,
    // at 23:00 the day before, does not.
    for (int h = 1; h <= 25; ++h) sum += CloudPercent(h) / 100;
    EXPECT_NEAR(index->Cloudiness, sum / 25, 1e-6);
    EXPECT_NEAR(index->CloudinessFormulaValue, 1 - sum / 25, 1e-6);
    sky.Down();
}

} // namespace
