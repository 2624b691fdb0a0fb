/*
 * Drives DataProvider through whole loads, with a test server, a scripted set of sky objects and a
 * cache directory supplied by the fixture. A test builds a provider from request keys and
 * addresses, starts a load, lets frames run until the report comes, and then looks at cached
 * files, log lines or parsed data. The recurring rules are that a load reports once, that one
 * successful request makes it a success, and that data already read is kept by the provider.
 * Answers may come inside the call, on a later frame, from another thread, or after the provider
 * is gone.
 */
#include "sky/SkyCalculator/DataProvider.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Time/MainThread.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyCalculator/ScriptedSky.h"
#include "tests/sky/SkyCalculator/ServerDataFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using TestSupport::TempDir;

class DataProviderTest : public SkyTestSupport::ServerDataFixture {
protected:
    std::unique_ptr<DataProvider> Provider(DataProvider::Requests requests) {
        return std::make_unique<DataProvider>(std::move(requests), "group.test", nullptr);
    }
    // Runs a load and the frames until it reports; the count of reports too.
    std::optional<bool> Run(DataProvider& provider, int* calls = nullptr) {
        // The callback holds its own shares of the result and the count, so a report that comes
        // after the wait below has given up still writes to live memory.
        auto result = std::make_shared<std::optional<bool>>();
        auto count = std::make_shared<std::atomic<int>>(0);
        provider.LoadServerData([result, count](bool ok) {
            *result = ok;
            ++*count;
        });
        // A timeout leaves the result empty. An empty optional equals neither true nor false, so
        // the comparison in the calling test fails as well.
        EXPECT_TRUE(FramesUntil([&] { return count->load() > 0; }));
        // Three more frames give a surplus report time to arrive before the count is read; without
        // them a double report could pass as one.
        Frames(3);
        if (calls) *calls = count->load();
        return *result;
    }
    // Puts the station under its type and number, where a station request finds it without needing
    // a loader.
    void AddIss() {
        objects_->objects[{Obj::Iss.Type(), Obj::Iss.Number()}] = std::make_shared<SkyTestSupport::ScriptedObject>();
    }
};

// The callbacks capture a local by reference, which works because both reports come before
// LoadServerData returns.
TEST_F(DataProviderTest, APresentStationAnswersAtOnce) {
    AddIss();
    auto provider = Provider({{DataProvider::IssRequest, ""}});
    std::optional<bool> result;
    provider->LoadServerData([&](bool ok) { result = ok; });
    ASSERT_TRUE(result); // inside the call
    EXPECT_TRUE(*result);
    DataProvider none(std::nullopt, "group.test", nullptr);
    // Clears the earlier answer. If no report came inside the next call, the result would stay
    // empty and differ from false.
    result.reset();
    none.LoadServerData([&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
}

TEST_F(DataProviderTest, OneSucceedingRequestIsEnough) {
    AddIss();
    // The feed fails while the station is present, so true here comes from the station alone. Once
    // the object map is emptied, both requests fail and the second load reports false.
    FailFeed();
    auto provider = Provider({{DataProvider::ServerEventsRequest, ""}, {DataProvider::IssRequest, ""}});
    int calls = 0;
    EXPECT_EQ(Run(*provider, &calls), true);
    EXPECT_EQ(calls, 1);
    objects_->objects.clear();
    EXPECT_EQ(Run(*provider), false); // the station can neither be found nor loaded
}

TEST_F(DataProviderTest, FilesRevalidateWithTheirEtag) {
    TempDir::Write(served_ / "crew.json", R"({"missions": [{"startYear": 2026, "crew": ["A", "B"]}]})");
    const std::string address = server_->Url("/f/crew.json");
    auto provider = Provider({{DataProvider::IssCrewRequest, address}});
    // Nothing has been downloaded yet, so there is no crew file to read and the answer is empty.
    EXPECT_FALSE(provider->IssCrews());
    EXPECT_EQ(Run(*provider), true);
    EXPECT_EQ(logs_, std::vector<std::string>{"DataLoader: loading " + address + " completed with result: Complete"});
    logs_.clear();
    EXPECT_EQ(Run(*provider), true); // 304: success, and no line
    EXPECT_TRUE(logs_.empty());
    const auto crews = provider->IssCrews();
    ASSERT_TRUE(crews);
    // What comes back is the content of "missions", not the whole document: element 0 is the entry
    // with startYear 2026.
    EXPECT_EQ((*crews)[0]["startYear"], 2026);
    // The download is stored directly in the cache directory under its request key. The group name
    // does not show up in the path.
    EXPECT_TRUE(fs::exists(DataProvider::CombineContainerPath("ISSCrew", "group.test")));
    EXPECT_EQ(DataProvider::CombineContainerPath("ISSCrew", "group.test"), (cache_ / "ISSCrew").string());
}

TEST_F(DataProviderTest, TheCrewFileIsReadOnceItParses) {
    auto provider = Provider({});
    const auto file = cache_ / "ISSCrew";
    // Four ways to be unusable: an empty file, text that is not JSON, a top level that is not an
    // object, and "missions" that is not an array. None of these failures is remembered, so the
    // next call reads the file again.
    for (const char* bad : {"", "not json", "[1]", R"({"missions": 3})"}) {
        TempDir::Write(file, bad);
        EXPECT_FALSE(provider->IssCrews()) << bad;
    }
    TempDir::Write(file, R"({"missions": [{"crew": []}]})");
    ASSERT_TRUE(provider->IssCrews());
    TempDir::Write(file, R"({"missions": []})");
    // The file now lists no missions, yet the size is still 1, because the first content that
    // parsed is not read again.
    EXPECT_EQ(provider->IssCrews()->size(), 1u); // kept
}

TEST_F(DataProviderTest, RequestKeysThatAreNotFileNamesAreRefused) {
    TempDir::Write(served_ / "x.json", "{}");
    // A key becomes a file name in the cache, so keys with path separators and the empty key are
    // refused. Each of the three logs one error, and the fourth still loads, which makes the whole
    // load a success.
    auto provider = Provider({{"../escape", server_->Url("/f/x.json")},
                              {"a/b", server_->Url("/f/x.json")},
                              {"", server_->Url("/f/x.json")},
                              {"good_name-1", server_->Url("/f/x.json")}});
    EXPECT_EQ(Run(*provider), true);
    EXPECT_EQ(errors_.size(), 3u);
    EXPECT_TRUE(fs::exists(cache_ / "good_name-1"));
    EXPECT_FALSE(fs::exists(home_.Path() / "escape"));
    // A dot is refused even without a separator, so a key cannot carry a file extension.
    EXPECT_FALSE(DataProvider::IsValidRequestKey("a.b"));
    EXPECT_TRUE(DataProvider::IsValidRequestKey(DataProvider::ServerEventsRequest));
}

TEST_F(DataProviderTest, ServerEventsAreKeptFromTheFirstRead) {
    WriteFeed({Opposition("a", 2461212.5), Opposition("b", 2461213.5)});
    auto provider = Provider({{DataProvider::ServerEventsRequest, ""}});
    EXPECT_EQ(Run(*provider), true);
    // This first read fixes the list. The copy taken here is compared after the second load, when
    // the calendar has three events and the provider still answers with two.
    const auto first = provider->ServerEvents();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Id(), std::optional<std::string>("a"));
    WriteFeed({Opposition("c", 2461214.5)});
    EXPECT_EQ(Run(*provider), true);
    EXPECT_EQ(provider->CalendarDataProvider()->GetEvents().size(), 3u); // the calendar moved on
    EXPECT_EQ(provider->ServerEvents(), first);
}

// The station answers from a pool thread while the calendar answers on the main thread.
TEST_F(DataProviderTest, ResultsFromTwoThreadsMakeOneReport) {
    WriteFeed({Opposition("a", 2461212.5)});
    // This loader only stores each request with its callback, so the test picks the moment and the
    // thread of the answer.
    SkyTestSupport::HeldSatellitesLoader loader;
    objects_->loader = &loader;
    // With the station found both requests succeed; without it only the calendar does. Both rounds
    // must end in a single report of true.
    for (bool stationFound : {true, false}) {
        auto provider = Provider({{DataProvider::IssRequest, ""}, {DataProvider::ServerEventsRequest, ""}});
        auto calls = std::make_shared<std::atomic<int>>(0);
        auto result = std::make_shared<std::atomic<bool>>(false);
        provider->LoadServerData([=](bool ok) {
            *result = ok;
            ++*calls;
        });
        ISatellitesLoader::SatelliteCallback answer;
        {
            // The callback is copied out under the loader's lock, and the list is emptied so that
            // the next round again finds exactly one request.
            std::lock_guard guard(loader.lock);
            ASSERT_EQ(loader.requests.size(), 1u);
            EXPECT_EQ(loader.requests[0].first, 25544);
            answer = loader.requests[0].second;
            loader.requests.clear();
        }
        std::thread pool([&] {
            answer(stationFound ? std::make_shared<Satellite>(
                                      25544, 25544, "ISS", "1998-067A", nullptr,
                                      "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                                      "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614")
                                : nullptr);
            answer(nullptr); // a later answer of the loader is ignored
        });
        EXPECT_TRUE(FramesUntil([&] { return calls->load() > 0; }));
        // The thread uses answer and stationFound by reference, so it must end before this round's
        // locals go away.
        pool.join();
        Frames(3);
        EXPECT_EQ(calls->load(), 1);
        EXPECT_TRUE(result->load()); // the calendar succeeded either way
    }
}

TEST_F(DataProviderTest, BrightnessListsComeFromTheGeneratedCatalogue) {
    if (!fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / DataProvider::IdListsResource))
        GTEST_SKIP() << "no generated catalogue; run scripts/setup to fetch the inputs, then build";
    // The path is shared state outside the provider, so it is reset at the end and later tests do
    // not inherit it.
    Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    auto provider = Provider({});
    const auto& stars = provider->StarsIdsSortedByBrightness();
    const auto& dsos = provider->DsoIdsSortedByBrightness();
    const auto& constellations = provider->ConstellationIdsSortedByBrightness();
    EXPECT_EQ(stars.size(), 534u);
    EXPECT_EQ(dsos.size(), 58u);
    EXPECT_EQ(constellations.size(), 88u);
    // A set drops repeats, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(std::set<int>(stars.begin(), stars.end()).size(), stars.size());
    EXPECT_EQ(std::set<int>(constellations.begin(), constellations.end()).size(), constellations.size());
    // The same address on a second call shows that a stored list is handed out, not a new one.
    EXPECT_EQ(&provider->StarsIdsSortedByBrightness(), &stars); // made once
    Morvane::AssetLocations::Reset();
}

} // namespace

namespace {

// A provider dropped while its calendar download is under way is left alone
// when the answer comes.
TEST_F(DataProviderTest, AProviderGoneBeforeTheFeedAnswersIsLeftAlone) {
    WriteFeed({Opposition("a", 2461212.5)});
    auto reported = std::make_shared<std::atomic<int>>(0);
    // The provider is a temporary and dies at the end of this statement, with its load still open.
    Provider({{DataProvider::ServerEventsRequest, ""}})->LoadServerData([reported](bool) { ++*reported; });
    // Waiting until the server has been asked makes sure there is an answer to come. The thirty
    // frames after it give that answer time to arrive, and the count must stay 0.
    EXPECT_TRUE(FramesUntil([&] { return FeedWasAsked(); }));
    Frames(30);
    EXPECT_EQ(reported->load(), 0);
}

} // namespace
