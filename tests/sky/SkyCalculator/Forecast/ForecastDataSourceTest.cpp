/*
 * Runs ForecastDataSource against a local GraphQL server and checks what callers receive, what is
 * logged and what is left on disk. Each test tells the server what to answer through its control
 * address, starts downloads, and runs frames until the completions arrive. The server's list of
 * answered operations then shows how many requests were really sent. Further tests set file times
 * by hand to check cache freshness and the removal of old files, and one creates the source
 * through the service initializer.
 */
#include "sky/SkyCalculator/Forecast/ForecastDataSource.h"

#include <sys/time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Utils.h"
#include "platform/Time/Clock.h"
#include "tests/common/NetFixture.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/SkyCalculator/Forecast/WeatherFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Sky::SkyCalculator;
using namespace WeatherTestSupport;
using Morvane::Json;
namespace fs = std::filesystem;

constexpr long long kFirstDay = 1781136000; // 2026-06-11 00:00 UTC

// Sets both access and modification time, splitting milliseconds into seconds and microseconds:
// 1500 ms becomes 1 s and 500000 µs.
void SetWriteTimeMs(const fs::path& path, std::int64_t ms) {
    timeval times[2];
    times[0].tv_sec = times[1].tv_sec = ms / 1000;
    times[0].tv_usec = times[1].tv_usec = (ms % 1000) * 1000;
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

class ForecastSource : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}});
        source_ = std::make_unique<ForecastDataSource>(std::nullopt, std::nullopt);
        // The source keeps using this object through the pointer, which is why a test can later
        // clear the address in states_ and affect the next download.
        source_->States(&states_);
    }
    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // The inner double braces build a JSON object, so the body sent is {"set":{"weather":...}}.
    void Serve(const Json& weather) { Control({{"set", {{"weather", weather}}}}); }
    void ServeTenDays(const Cell& cell) {
        Serve({{"forecasts", {{cell.Hash(), TenDays(cell, kFirstDay)}}}, {"light", {{cell.Hash(), 0.4}}}});
    }
    // The weather operations that reached the schema, with their variables.
    std::vector<Json> Answered() {
        std::vector<Json> out;
        // Counts only the weather query, so any other operation the server answers doesn't disturb
        // the totals.
        for (auto& a : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (a["operationName"] == ForecastDataSource::QueryName) out.push_back(a);
        return out;
    }
    struct Result {
        bool called = false;
        std::optional<ForecastData> forecast;
    };
    // Two downloads for one place; waits for both completions.
    std::vector<Result> DownloadTwice(const Cell& cell) {
        // Sized before the loop because each callback keeps a reference to its element; growing
        // the vector later would leave those references dangling.
        std::vector<Result> results(2);
        for (auto& r : results)
            source_->DownloadForecast(std::nullopt, cell.latitude, cell.longitude, [&r](std::optional<ForecastData> f) {
                // Catches a completion that is delivered twice to the same caller.
                EXPECT_FALSE(r.called);
                r.called = true;
                r.forecast = std::move(f);
            });
        EXPECT_FALSE(results[0].called); // never inside the call
        EXPECT_TRUE(FramesUntil([&] { return results[0].called && results[1].called; }));
        // A few more frames give a surplus completion the chance to arrive while the results still
        // exist.
        Frames(3);
        return results;
    }
    fs::path FileOf(const Cell& cell) {
        return source_->CombineForecastDataPath(std::nullopt, cell.latitude, cell.longitude);
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    WeatherStates states_;
    // Declared after states_, so it is destroyed first and its pointer to states_ stays valid for
    // its whole life.
    std::unique_ptr<ForecastDataSource> source_;
};

TEST_F(ForecastSource, TwoDownloadsForOnePlaceShareOneRequest) {
    ServeTenDays(kBerlin);
    const auto results = DownloadTwice(kBerlin);
    const auto answered = Answered();
    ASSERT_EQ(answered.size(), 1u);
    // The place is sent as its cell hash alone; latitude and longitude are not among the
    // variables.
    EXPECT_EQ(answered[0]["variables"], Json({{"h3Hash", kBerlin.Hash()}}));
    for (const auto& r : results) {
        ASSERT_TRUE(r.forecast);
        EXPECT_EQ(r.forecast->Units, ForecastUnits::SI);
        EXPECT_EQ(r.forecast->ToDictionary().dump(), results[0].forecast->ToDictionary().dump());
    }
    const auto& f = *results[0].forecast;
    EXPECT_DOUBLE_EQ(f.Latitude, kBerlin.latitude);
    EXPECT_EQ(f.LightPollution, std::optional<double>(0.4));
    ASSERT_TRUE(f.Daily);
    ASSERT_EQ(f.Daily->size(), 10u);
    EXPECT_EQ((*f.Daily)[9].Hourly->size(), 24u);
    // 36 km/h divided by 3.6 is 10 m/s. The server's figures are converted on the way to the
    // caller, while the file checked below keeps them as they came.
    EXPECT_DOUBLE_EQ(*f.Currently->WindSpeed, 10);    // 36 km/h in m/s
    EXPECT_DOUBLE_EQ(*f.Currently->CloudCover, 0.85); // percent as a fraction

    // The file keeps the answer in CA units and percent; it reads back as the download did.
    const auto text = Morvane::Utils::ReadAllTextSafe(FileOf(kBerlin).string());
    ASSERT_TRUE(text);
    const Json file = Json::parse(*text);
    EXPECT_EQ(file["data"]["weatherForecast"]["currentConditions"]["cloudCover"], 85);
    EXPECT_EQ(file["data"]["weatherForecast"]["currentConditions"]["windSpeed"], 36);
    EXPECT_FALSE(file.contains("units"));
    const auto cached = source_->LoadCachedForecast(std::nullopt, kBerlin.latitude, kBerlin.longitude);
    ASSERT_TRUE(cached);
    // Comparing the whole dump shows that loading applies the same conversions as downloading; a
    // missed or doubled one would change the numbers.
    EXPECT_EQ(cached->ToDictionary().dump(), f.ToDictionary().dump());
    EXPECT_TRUE(source_->IsActualForecastDataInCache(std::nullopt, kBerlin.latitude, kBerlin.longitude));

    // Another place is another request.
    ServeTenDays(kTromso);
    const auto tromso = DownloadTwice(kTromso);
    ASSERT_TRUE(tromso[0].forecast);
    EXPECT_DOUBLE_EQ(tromso[0].forecast->Latitude, kTromso.latitude);
    // The list runs from the start of the test: one request for the first place and one for the
    // second.
    EXPECT_EQ(Answered().size(), 2u);
}

TEST_F(ForecastSource, AFailureGivesNoneToEveryWaiterAndWritesNoFile) {
    // A forecast that arrives without an error but lacks a required field. It has to be refused
    // like the other failures, though no log line is expected for it.
    Json noLatitude = TenDays(kBerlin, kFirstDay);
    noLatitude.erase("latitude");
    // The rows differ in where the failure occurs. An error on one root logs that root with its
    // message, two roots without data log one line each, and a lost connection logs a single line
    // under the name of the whole operation.
    struct Case {
        const char* name;
        Json weather;
        Json control;
        std::vector<std::string> log; // the starts of the error lines, one per failing root
    } cases[] = {
        {"error with a path",
         {{"forecasts", {{kBerlin.Hash(), TenDays(kBerlin, kFirstDay)}}},
          {"errors", {{"weatherForecastByH3", "down"}}}},
         Json::object(),
         {"ForecastDataSource.DownloadForecast: completion: weatherForecastByH3 error: {\"message\":\"down\""}},
        {"no latitude",
         {{"forecasts", {{kBerlin.Hash(), noLatitude}}}, {"light", {{kBerlin.Hash(), 0.4}}}},
         Json::object(),
         {}},
        {"no fixture",
         Json::object(),
         Json::object(),
         {"ForecastDataSource.DownloadForecast: completion: weatherForecastByH3 error: NULL status: DataError",
          "ForecastDataSource.DownloadForecast: completion: lightPollutionByH3 error: NULL status: DataError"}},
        {"dropped connection",
         Json::object(),
         {{"drop", true}},
         {"ForecastDataSource.DownloadForecast: completion: GetWeatherForecastAndLightPollution error: NULL status: "
          "ConnectionError"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's settings; otherwise its fixtures or errors would carry over
        // into this one.
        Control({{"reset", true}});
        Serve(c.weather);
        if (!c.control.empty()) Control({{"set", c.control}});
        // Starts capturing after the server is set up, so that only lines from the downloads are
        // collected.
        LogCapture log;
        const auto results = DownloadTwice(kBerlin);
        for (const auto& r : results) EXPECT_FALSE(r.forecast);
        EXPECT_FALSE(fs::exists(FileOf(kBerlin)));
        EXPECT_FALSE(source_->IsActualForecastDataInCache(std::nullopt, kBerlin.latitude, kBerlin.longitude));
        // The transport may log its own line first; these are the data source's.
        std::vector<std::string> ours;
        for (const auto& e : log.errors)
            if (e.rfind("ForecastDataSource.", 0) == 0) ours.push_back(e);
        // Two callers waited, yet the count is one line per failing root, because they share a
        // request. ASSERT is needed since the loop below indexes ours by the expected size.
        ASSERT_EQ(ours.size(), c.log.size());
        // Compares only the beginning of each line, as the text after it may vary.
        for (std::size_t i = 0; i < c.log.size(); ++i) EXPECT_EQ(ours[i].rfind(c.log[i], 0), 0u) << ours[i];
    }
    // The next call asks again, and a good answer is kept.
    Control({{"reset", true}});
    ServeTenDays(kBerlin);
    // Also shows that a failed request doesn't remain registered as pending, which would leave
    // later callers waiting on it.
    EXPECT_TRUE(DownloadTwice(kBerlin)[1].forecast);
    EXPECT_TRUE(fs::exists(FileOf(kBerlin)));
}

TEST_F(ForecastSource, ASlowAnswerStillServesCallersThatCameWhileWaiting) {
    ServeTenDays(kBerlin);
    // The delay keeps the first request open while the five frames below pass, so the second call
    // finds it still waiting and joins it. Two completions from one answered request prove the
    // sharing.
    Control({{"set", {{"delayMs", 700}}}});
    int calls = 0, good = 0;
    auto count = [&](std::optional<ForecastData> f) {
        ++calls;
        good += f.has_value();
    };
    source_->DownloadForecast(std::nullopt, kBerlin.latitude, kBerlin.longitude, count);
    Frames(5);
    source_->DownloadForecast(std::nullopt, kBerlin.latitude, kBerlin.longitude, count);
    ASSERT_TRUE(FramesUntil([&] { return calls == 2; }));
    EXPECT_EQ(good, 2);
    EXPECT_EQ(Answered().size(), 1u);
}

TEST_F(ForecastSource, WithoutAnAddressOrForAFutureDateNothingIsAsked) {
    ServeTenDays(kBerlin);
    {
        LogCapture log;
        bool called = false;
        // This is kFirstDay in milliseconds. A request with a date is refused at once: the
        // completion runs inside the call, as the check without any frames shows, unlike an
        // ordinary download, which completes in a later frame.
        source_->DownloadForecast(1781136000000, kBerlin.latitude, kBerlin.longitude,
                                  [&](std::optional<ForecastData> f) {
                                      called = true;
                                      EXPECT_FALSE(f);
                                  });
        EXPECT_TRUE(called);
        EXPECT_EQ(log.errors, V({"ForecastDataSource.DownloadForecast: Not null date is not supported now. "}));
    }
    // Only the source loses its address; Answered asks server_ directly and still works below.
    states_.url.clear();
    LogCapture log;
    const auto results = DownloadTwice(kBerlin);
    EXPECT_FALSE(results[0].forecast);
    EXPECT_FALSE(results[1].forecast);
    EXPECT_EQ(log.errors, V({"ForecastDataSource.DownloadForecast: completion: "
                             "GetWeatherForecastAndLightPollution error: NULL status: ConnectionError"}));
    EXPECT_FALSE(fs::exists(FileOf(kBerlin)));
    EXPECT_TRUE(Answered().empty());
}

TEST_F(ForecastSource, CacheFreshnessAndTheOldFileSweep) {
    const fs::path folder = source_->CombineDirectoryPath();
    EXPECT_EQ(folder, cache_ / "forecast_v2");
    fs::create_directories(folder);
    // Taken once so that every age below is measured from the same moment.
    const std::int64_t now = Engine::Clock::UtcNowMs();
    const fs::path file = FileOf(kBerlin);
    Morvane::Utils::WriteAllTextSafe(file.string(), "{}");
    // The limit lies between 59 and 61 minutes, which leaves a minute on each side for the time
    // the test itself takes.
    struct Case {
        int minutesAgo;
        bool fresh;
    } cases[] = {{0, true}, {59, true}, {61, false}, {24 * 60, false}};
    for (const auto& c : cases) {
        SetWriteTimeMs(file, now - c.minutesAgo * 60000LL);
        EXPECT_EQ(source_->IsActualForecastDataInCache(std::nullopt, kBerlin.latitude, kBerlin.longitude), c.fresh)
            << c.minutesAgo;
    }
    // For a date more than a day ago the date itself is the reference.
    const std::int64_t past = now - 3 * 86400000LL;
    const fs::path dated = source_->CombineForecastDataPath(past, kBerlin.latitude, kBerlin.longitude);
    Morvane::Utils::WriteAllTextSafe(dated.string(), "{}");
    // Thirty minutes before the date counts as fresh and ninety does not, although by the clock
    // both files are about three days old.
    SetWriteTimeMs(dated, past - 30 * 60000LL);
    EXPECT_TRUE(source_->IsActualForecastDataInCache(past, kBerlin.latitude, kBerlin.longitude));
    SetWriteTimeMs(dated, past - 90 * 60000LL);
    EXPECT_FALSE(source_->IsActualForecastDataInCache(past, kBerlin.latitude, kBerlin.longitude));
    // A file that does not read is none, fresh or not.
    EXPECT_FALSE(source_->LoadCachedForecast(past, kBerlin.latitude, kBerlin.longitude));

    // The number is the file's age in days. Only the first is both old enough and named like a
    // forecast; the last two are older still but lack either the .json ending or the forecast_
    // prefix.
    const std::vector<std::pair<std::string, int>> files = {{"forecast_1.00_1.00_now.json", 4},
                                                            {"forecast_2.00_2.00_now.json", 2},
                                                            {"forecast_3.00_3.00_now.txt", 9},
                                                            {"other.json", 9}};
    for (const auto& [name, days] : files) {
        Morvane::Utils::WriteAllTextSafe((folder / name).string(), "{}");
        SetWriteTimeMs(folder / name, now - days * 86400000LL);
    }
    // Constructing the source with a limit of three days does the sweep; no download is needed to
    // start it.
    ForecastDataSource sweeping(std::nullopt, 3.0f);
    EXPECT_FALSE(fs::exists(folder / "forecast_1.00_1.00_now.json"));
    // Its last write time was set to three days and ninety minutes ago, just past the limit.
    EXPECT_FALSE(fs::exists(dated));
    for (const char* kept : {"forecast_2.00_2.00_now.json", "forecast_3.00_3.00_now.txt", "other.json"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    // The freshness loop left this file at 24 hours old: stale for use, yet too young to be swept.
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(ForecastSource, TheServicesGroupCreatesItUnderItsInterface) {
    // Registration has to come first, because Initialize is given only the class name and must
    // find the class by it.
    ForecastDataSource::RegisterServiceClass();
    Morvane::ServiceInitializer::Initialize({"Morvane.Sky.SkyCalculator.ForecastDataSource"}, nullptr);
    auto* found = Morvane::ServiceInitializer::Instance<IForecastDataSource>();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(dynamic_cast<ForecastDataSource*>(found), nullptr);
    EXPECT_EQ(found->Units(), ForecastUnits::SI);
    const std::string group = *Morvane::Utils::ReadAllTextSafe(std::string(NOCTILO_SOURCE_DIR) +
                                                               "/resources/Resources/Initializer/ServicesGroup.json");
    // The list in the resources names classes as plain strings, so renaming the registered class
    // means changing the list as well.
    const auto classes = Json::parse(group)["Classes"];
    EXPECT_NE(std::find(classes.begin(), classes.end(), "Morvane.Sky.SkyCalculator.ForecastDataSource"), classes.end());
}

} // namespace
