/*
 * Drives the sky objects downloader through its feed, element refresh, list and search calls,
 * against a scripted server and a filled object database. Tests take real rows from the database,
 * send them back as changed nodes, and then read the database, the callback answers and the
 * requests the server answered. Requests progress only while frames run, so each test starts a
 * call, pumps frames until an answer arrives, and checks afterwards. The downloader reads the time
 * from the fixture, which lets tests step over the pause between downloads. The last test swaps
 * the server for a socket that stays silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/GraphQL/Query.h"
#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Versions.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
using D = SkyObjectsDataDownloader;
using SkySyncSupport::StarNode;

// One callback call. The data is optional on its own: a failed run can still carry the pages it
// got, and a successful one can come without any.
struct Answer {
    bool saved, notModified;
    std::optional<D::SkyObjectsChangesFeed> data;
};

class CatalogueSync : public SkySyncSupport::SkyServerFixture {
protected:
    void SetUp() override {
        SkyServerFixture::SetUp();
        // A skip in the base SetUp leaves only that function. This one has to stop by itself,
        // before it uses a database that may not be there.
        if (IsSkipped()) return;
        downloader_ = std::make_unique<D>(states_, *db_);
        // Reads the member at each call, so a test moves the downloader's time simply by changing
        // now_.
        downloader_->Now = [this] { return now_; };
    }
    // Starts a feed download and runs frames until the given number of answers.
    void Feed(std::vector<Answer>& answers, bool needData = true) {
        // The callback keeps a reference to the caller's vector, which must therefore outlive the
        // download. This only starts the run; the caller pumps the frames.
        downloader_->DownloadAndSaveSkyObjectsChangesFeed(
            [&answers](bool s, bool n, const std::optional<D::SkyObjectsChangesFeed>& d) {
                answers.push_back({s, n, d});
            },
            needData);
    }
    std::unique_ptr<D> downloader_;
    std::chrono::system_clock::time_point now_ = std::chrono::system_clock::now();
};

TEST_F(CatalogueSync, TwelveHundredChangesArriveInThreePagesAndAreSavedWithTheLastCursor) {
    auto stars = db_->GetStars();
    auto comets = db_->GetComets(false);
    auto constellations = db_->GetConstellations();
    // The code below indexes into these lists, so their sizes are checked first and the test stops
    // if the database is too small.
    ASSERT_TRUE(stars && stars->size() > 1200 && comets && comets->size() >= 2 && constellations);
    const auto removedConstellation = constellations->front()->Id;
    Json edges = Json::array();
    // 1196 stars, two comets, one new deep space object and one removal make 1200 edges, hence
    // pages of 500, 500 and 200.
    for (int i = 0; i < 1196; ++i) {
        auto node = StarNode(*(*stars)[i]);
        node["name"] = "Synced " + std::to_string(i);
        edges.push_back(node);
    }
    for (int i = 0; i < 2; ++i) edges.push_back(SkySyncSupport::CometNode(*(*comets)[i], "Comet synced"));
    edges.push_back(SkySyncSupport::NewDeepSpaceNode(987654));
    edges.push_back({{"__typename", "Constellation"}, {"id", removedConstellation}}); // removal: address only
    SetEdges(edges);

    std::vector<Answer> answers;
    Feed(answers);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(FeedAfters(), (std::vector<Json>{nullptr, "c499", "c999"}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].saved);
    EXPECT_FALSE(answers[0].notModified);
    ASSERT_TRUE(answers[0].data);
    // The caller gets the three pages joined into one: all 1200 changes, the offset of the first
    // page and the cursor of the last.
    EXPECT_EQ(answers[0].data->SkyObjectsChanges->size(), 1200u);
    EXPECT_EQ(answers[0].data->Offset, 0);
    EXPECT_EQ(answers[0].data->FeedCursor, "c1199");

    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "c1199");
    // Star 0 came with the first page and star 1195 with the third, so both ends of the download
    // were saved.
    EXPECT_EQ(db_->GetStar((*stars)[0]->Id)->Name, "Synced 0");
    EXPECT_EQ(db_->GetStar((*stars)[1195]->Id)->Name, "Synced 1195");
    EXPECT_EQ(db_->GetComet((*comets)[1]->Id, false)->Name, "Comet synced");
    ASSERT_TRUE(db_->GetDeepSpaceObject(987654));
    EXPECT_EQ(db_->GetDeepSpaceObject(987654)->DeepSpaceType, DeepSpaceType::PlanetaryNebula);
    EXPECT_FALSE(db_->GetConstellation(removedConstellation));

    // Within the hour: answered at once, nothing sent.
    now_ += std::chrono::minutes(59);
    std::vector<Answer> again;
    Feed(again);
    ASSERT_EQ(again.size(), 1u);
    // Data was asked for here too, but a call answered within the hour has none to give.
    EXPECT_TRUE(again[0].saved && again[0].notModified && !again[0].data);
    Frames(5);
    EXPECT_EQ(FeedAfters().size(), 3u);
}

TEST_F(CatalogueSync, ADroppedSecondPageKeepsTheFirstAndTheNextRunAsksAfterIt) {
    TestSupport::LogCapture log;
    auto stars = db_->GetStars();
    ASSERT_TRUE(stars && stars->size() > 1200);
    Json edges = Json::array();
    for (int i = 0; i < 1200; ++i) edges.push_back(StarNode(*(*stars)[i]));
    // The second argument makes the request after "c499" fail, which is the second page.
    SetEdges(edges, "c499");

    std::vector<Answer> answers;
    Feed(answers);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_FALSE(answers[0].saved);
    EXPECT_FALSE(answers[0].notModified);
    ASSERT_TRUE(answers[0].data);
    // The run failed, yet the page that did arrive is handed over. A caller must not take the
    // presence of data for success.
    EXPECT_EQ(answers[0].data->SkyObjectsChanges->size(), 500u);
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "c499");
    const std::string prefix = "SkyObjectsDataDownloader.DownloadSkyObjectsChangesFeed: completion: "
                               "skyObjectsChangesFeed error: ";
    ASSERT_EQ(log.CountStartingWith(prefix), 1u);
    for (const auto& m : log.Messages())
        if (m.rfind(prefix, 0) == 0) {
            // The message begins with the prefix and ends with the status; the text between them
            // is left open.
            EXPECT_TRUE(m.ends_with(" status: DataError")) << m;
        }

    Control({{"set", {{"sky", {{"edges", Sky()["edges"]}}}}}}); // the server recovers
    // One second is enough, because a failed run does not start the hour's pause.
    now_ += std::chrono::seconds(1);
    answers.clear();
    Feed(answers);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_TRUE(answers[0].saved);
    // "c499" appears twice, once for the failed request and once for the retry. The first page is
    // not requested again.
    EXPECT_EQ(FeedAfters(), (std::vector<Json>{nullptr, "c499", "c499", "c999"}));
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "c1199");
}

TEST_F(CatalogueSync, APageThatBringsNoProgressEndsTheDownloadWithALogLine) {
    TestSupport::LogCapture log;
    auto stars = db_->GetStars();
    ASSERT_TRUE(stars && stars->size() > 2);
    SetEdges(Json::array({StarNode(*(*stars)[0]), StarNode(*(*stars)[1])}));
    // The server now gives the same page whatever cursor is sent. The downloader has to notice
    // that itself, or it would go on asking without end.
    sky_["stuck"] = true;
    Control({{"set", {{"sky", sky_}}}});
    std::vector<Answer> answers;
    Feed(answers);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    Frames(10);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(FeedAfters(), (std::vector<Json>{nullptr, "c1"})); // the second answer repeats the first
    EXPECT_EQ(log.CountStartingWith("SkyObjectsDataDownloader.DownloadAndSaveSkyObjectsChangesFeed: no progress"), 1u);
    // The page was saved the first time it came, so the run ends with its cursor in place.
    EXPECT_EQ(db_->GetSkyObjectsFeedCursor(), "c1");
}

TEST_F(CatalogueSync, CallersOfOneFrameShareOnePageRequestAndAJoinerGetsDataOnlyIfTheStarterAsked) {
    auto stars = db_->GetStars();
    ASSERT_TRUE(stars && stars->size() > 3);
    SetEdges(Json::array({StarNode(*(*stars)[0]), StarNode(*(*stars)[1]), StarNode(*(*stars)[2])}));
    std::vector<std::string> order;
    std::vector<Answer> answers;
    // The starter passes false for data and the joiner passes true. The shared run follows the
    // starter, so neither of them receives any.
    downloader_->DownloadAndSaveSkyObjectsChangesFeed(
        [&](bool s, bool n, const std::optional<D::SkyObjectsChangesFeed>& d) {
            order.push_back("first");
            answers.push_back({s, n, d});
        },
        false);
    downloader_->DownloadAndSaveSkyObjectsChangesFeed(
        [&](bool s, bool n, const std::optional<D::SkyObjectsChangesFeed>& d) {
            order.push_back("second");
            answers.push_back({s, n, d});
        },
        true);
    // Neither call answers from within; both answers come later, when frames run.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Three nodes fit on one page, so a single request shows that the second caller joined the
    // first.
    EXPECT_EQ(FeedAfters().size(), 1u);
    for (const auto& a : answers) {
        EXPECT_TRUE(a.saved);
        EXPECT_FALSE(a.notModified);
        EXPECT_FALSE(a.data); // the starter did not ask for data
    }
}

TEST_F(CatalogueSync, AnEmptyFeedSavesNothingAndStillCountsAsADownload) {
    SetEdges(Json::array());
    std::vector<Answer> answers;
    Feed(answers);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // An empty feed counts as success with nothing new: both flags are true.
    EXPECT_TRUE(answers[0].saved && answers[0].notModified);
    answers.clear();
    now_ += std::chrono::minutes(30);
    Feed(answers);
    ASSERT_EQ(answers.size(), 1u); // throttled
    // Half an hour later the answer came without a request, so an empty download starts the pause
    // just as a full one does.
    EXPECT_EQ(FeedAfters().size(), 1u);
}

TEST_F(CatalogueSync, ElementRefreshSavesElementSetsAndIsThrottledFromItsStart) {
    ObjectSetSupport::AddSatellites(*db_);
    auto satellites = db_->GetSatellites(false);
    auto comets = db_->GetComets(false);
    ASSERT_TRUE(satellites && satellites->size() >= 2 && comets && !comets->empty());
    // The ids are copied out because they are needed for the nodes and for the look-ups after the
    // refresh.
    const int a = (*satellites)[0]->Id, b = (*satellites)[1]->Id, comet = (*comets)[0]->Id;
    // The ticks send the same request again and again. With no-store each has to reach the server,
    // which the count of three below relies on.
    Control({{"set",
              {{"cacheControl", "no-store"},
               {"sky",
                {{"satellites", Json::array({SkySyncSupport::TleNode(a, "1 A"), SkySyncSupport::TleNode(b, "1 B")})},
                 {"comets", Json::array({SkySyncSupport::ElementsNode(comet, 0.35)})}}}}}});
    int refreshes = 0;
    std::optional<D::TleAndEphemerisUpdate> last;
    // Hourly ticks, each a few seconds of download late: every tick refreshes.
    for (int hour = 0; hour < 3; ++hour) {
        int before = refreshes;
        downloader_->DownloadAndSaveTleAndEphemeris(
            [&](bool saved, bool, const std::optional<D::TleAndEphemerisUpdate>& u) {
                // Counts only a refresh that was saved and brought data, so a throttled or failed
                // tick leaves the count unchanged and the wait below fails.
                refreshes += saved && u ? 1 : 0;
                last = u;
            });
        ASSERT_TRUE(FramesUntil([&] { return refreshes > before; })) << hour;
        // Moves on by exactly an hour, so the pause must already be over at that point and not a
        // moment later.
        now_ += std::chrono::hours(1);
    }
    EXPECT_EQ(Answered("GetTleAndEphemeris").size(), 3u);
    ASSERT_TRUE(last && last->Tle && last->Ephemeris);
    EXPECT_EQ(last->Tle->size(), 2u);
    EXPECT_EQ(db_->GetSatellite(a, true)->Tle->Line1, "1 A");
    EXPECT_EQ(db_->GetSatellite(b, true)->Tle->Line1, "1 B");
    ASSERT_TRUE(db_->GetComet(comet, true)->Ephemeris);
    EXPECT_DOUBLE_EQ(db_->GetComet(comet, true)->Ephemeris->EC, 0.35);
}

// 250 addresses are split into requests of 100, 100 and 50, and the caller gets one list back in
// the order of its addresses.
TEST_F(CatalogueSync, ListsGoInPortionsOfAHundredAndAnEmptySearchKeySendsNothing) {
    auto stars = db_->GetStars();
    ASSERT_TRUE(stars && stars->size() > 250);
    std::vector<SkyObjectKey> addresses;
    Json objects = Json::object();
    for (int i = 0; i < 250; ++i) {
        addresses.push_back({SkyObjectType::Star, (*stars)[i]->Id});
        // Star 120 is left out of what the server knows. It must come back as an empty slot in its
        // own place, so that the entries behind it keep their positions.
        if (i != 120) objects["Star:" + std::to_string((*stars)[i]->Id)] = StarNode(*(*stars)[i]);
    }
    Control({{"set", {{"cacheControl", "no-store"}, {"sky", {{"objects", objects}}}}}});
    // Two layers: the outer one tells that the callback came, the inner one whether it brought a
    // list. With one layer, a failure would look like no answer yet.
    std::optional<std::optional<std::vector<Data::SkyObjectPtr>>> got;
    downloader_->GetSkyObjects(addresses, [&](std::optional<std::vector<Data::SkyObjectPtr>> r) { got = r; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    ASSERT_EQ((*got)->size(), 250u);
    // The last entry still matches the last address, across both portion borders and behind the
    // missing star.
    EXPECT_EQ((**got)[249]->Id, (*stars)[249]->Id);
    EXPECT_FALSE((**got)[120]);
    std::vector<std::size_t> sizes;
    for (const auto& op : Answered("GetSkyObjects")) sizes.push_back(op["variables"]["connections"].size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));

    bool answered = false;
    downloader_->SearchSkyObjects("", std::nullopt, [&](std::optional<D::SearchSkyObjectsResult> r) {
        answered = true;
        EXPECT_FALSE(r);
    });
    // Checked before any frame runs, so an empty key is answered inside the call.
    EXPECT_TRUE(answered);
    Frames(5);
    EXPECT_TRUE(Answered("SearchSkyObjects").empty());
}

} // namespace

// A server that takes the connection and never answers: the client's time-out
// ends the download, and every caller waiting on it hears of the failure.
TEST_F(CatalogueSync, AServerThatNeverAnswersFailsEveryWaitingCallerAtTheTimeOut) {
    // The socket listens but accept is never called. The system completes the connection from the
    // backlog, so the client connects, sends its request and then waits.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    // The port was left at zero for bind, which lets the system choose a free one. The choice has
    // to be read back before the address can be built.
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    states_.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    namespace GraphQL = Morvane::Service::Core::GraphQL;
    // The time-out is set through a static call and applies beyond this test, so the old value is
    // kept and put back.
    const double timeout = GraphQL::Query::RequestTimeout();
    GraphQL::Query::SetRequestTimeout(1);

    std::vector<Answer> answers;
    Feed(answers);
    // The second caller joins the waiting download, so the failure has to be passed on to it as
    // well.
    Feed(answers, false);
    const auto start = std::chrono::steady_clock::now();
    const bool answered = FramesUntil([&] { return answers.size() == 2; });
    const auto waited = std::chrono::steady_clock::now() - start;
    // Restored before the first assertion that follows the wait. A failed assertion leaves the
    // test at once and would otherwise leave the short time-out to later tests.
    GraphQL::Query::SetRequestTimeout(timeout);
    ::close(silent);

    ASSERT_TRUE(answered);
    // The bound lies a little below the time-out set above, to allow for timer rounding.
    EXPECT_GE(waited, std::chrono::milliseconds(900)); // the time-out, not a refused connection
    for (const auto& a : answers) {
        EXPECT_FALSE(a.saved);
        EXPECT_FALSE(a.data);
    }
}
