/*
 * Tests searching and fetching sky objects from a server, against a loopback server whose answers
 * each test scripts with Serve. A request goes out through IObjectsExtensions, the answer arrives
 * in a callback while the test runs frames, and the records end up in the provider and, unless
 * refused, as objects in the set. The extensions work on a downloader and a provider that the
 * fixture lends them as raw pointers, so these are taken back before the fixture's members go.
 */
#include <gtest/gtest.h>

#include "sky/Objects/Base/IObjectsExtensions.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"

namespace {

using namespace Morvane::Sky;
using namespace ObjectSetSupport;
using Morvane::Json;
using SkySyncSupport::StarNode;

// The set over the registry's provider, asking the loopback server.
class ServerSearch : public SkySyncSupport::SkyServerFixture {
protected:
    void SetUp() override {
        SkyServerFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here;
        // otherwise the rest would run without the server and the database.
        if (IsSkipped()) return;
        provider_ = std::make_shared<SkyObjectsDataProvider>(*db_);
        // The provider and the update manager are registered before the set is constructed further
        // down, so that it can find them.
        Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(provider_);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::IUpdateManager>(
            std::make_shared<ScriptedUpdateManager>());
        downloader_ = std::make_unique<SkyObjectsDataDownloader>(states_, *db_);
        IObjectsExtensions::SetForTests(downloader_.get(), provider_.get());
        objects_ = std::make_unique<TestObjects>();
        // The set starts without stars although the provider knows them. A known star is therefore
        // first made into an object during the search, which explains the extra event counted
        // below.
        objects_->skipped = {SkyObjectType::Star, SkyObjectType::DeepSpace, SkyObjectType::Asteroid,
                             SkyObjectType::Comet};
        objects_->Initialize();
        events_.Listen(*objects_);
        stars_ = provider_->Get<Data::Star>(SkyObjectType::Star);
    }
    void TearDown() override {
        // Withdraws the raw pointers while the objects behind them still exist. The set is dropped
        // next, before the base class takes down what it set up.
        IObjectsExtensions::SetForTests(nullptr, nullptr);
        objects_.reset();
        SkyServerFixture::TearDown();
    }
    // Replaces the server's scripted data. The no-store header tells HTTP caches not to keep the
    // answers, so one script is not answered with the reply to another.
    void Serve(const Json& sky) { Control({{"set", {{"cacheControl", "no-store"}, {"sky", sky}}}}); }
    // Takes the node by value, so the caller's JSON keeps its old name.
    static Json Renamed(Json node, const std::string& name) {
        node["name"] = name;
        return node;
    }

    std::shared_ptr<SkyObjectsDataProvider> provider_;
    std::unique_ptr<SkyObjectsDataDownloader> downloader_;
    std::unique_ptr<TestObjects> objects_;
    Events events_;
    std::vector<std::shared_ptr<Data::Star>> stars_;
};

TEST_F(ServerSearch, ResultsMarkNewObjectsAndLeaveOutWhatMakesNoObject) {
    const auto& known = *stars_[0];
    Data::Star fresh = known;
    fresh.Id = 880001;
    Data::Star refused = known;
    refused.Id = 880002;
    objects_->refused = {880002};
    // Four nodes, one for each outcome: a star already in the provider, a new one, a kind that
    // gives no record, and one the set refuses. Three become records and two become objects.
    Json nodes = Json::array({Renamed(StarNode(known), "Known, from the server"), StarNode(fresh),
                              Json{{"__typename", "UFO"}, {"id", 3}}, StarNode(refused)});
    Serve({{"search", {{"vega", Json::array({{{"bookmark", "page2"}, {"nodes", nodes}}})}}}});

    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // result. One level could not tell "not yet answered" from "answered with nothing".
    std::optional<std::optional<IObjectsExtensions::SearchResult>> got;
    IObjectsExtensions::SearchServerSkyObjects(objects_.get(), "vega", std::nullopt,
                                               [&](std::optional<IObjectsExtensions::SearchResult> r) { got = r; });
    // The callback arrives while frames are run, so the test must keep them going until it has
    // been called.
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    const auto& result = **got;
    EXPECT_EQ(result.Bookmark, "page2");
    // The UFO never becomes a record; the refused star is a record without an object.
    EXPECT_EQ(result.ServerAnswerSkyObjectsCount, 3);
    ASSERT_EQ(result.SkyObjects.size(), 2u);
    EXPECT_EQ(result.SkyObjects[0].first->id(), known.Id);
    // The second member of each pair marks objects that are new: false for the star the provider
    // already had, true for 880001.
    EXPECT_FALSE(result.SkyObjects[0].second);
    EXPECT_EQ(result.SkyObjects[0].first->name, "Known, from the server");
    EXPECT_EQ(result.SkyObjects[1].first->id(), 880001);
    EXPECT_TRUE(result.SkyObjects[1].second);
    EXPECT_EQ(objects_->SkyObject(SkyObjectType::Star, 880001), result.SkyObjects[1].first);
    EXPECT_TRUE(provider_->Get<Data::Star>({SkyObjectType::Star, 880001}));
    EXPECT_TRUE(provider_->Get<Data::Star>({SkyObjectType::Star, 880002})); // kept in the provider all the same
    // The known star: once when the is-new lookup made it, once for the server's record.
    std::size_t knownEvents = 0;
    for (const auto& e : events_.list)
        for (const auto& o : e.objects) knownEvents += o->id() == known.Id;
    EXPECT_EQ(knownEvents, 2u);
    const auto ops = Answered("SearchSkyObjects");
    ASSERT_EQ(ops.size(), 1u);
    // The caller names no page size, so 25 is what the search itself asks for.
    EXPECT_EQ(ops[0]["variables"]["first"], 25);
    EXPECT_EQ(ops[0]["variables"]["key"], "vega");
}

TEST_F(ServerSearch, AnAnswerWithoutNodesGivesNoValueAndANullSetSendsNothing) {
    Serve({{"search", {{"none", Json::array({{{"bookmark", "b"}, {"nodes", nullptr}}})}}}});
    std::optional<std::optional<IObjectsExtensions::SearchResult>> got;
    IObjectsExtensions::SearchServerSkyObjects(objects_.get(), "none", std::nullopt,
                                               [&](std::optional<IObjectsExtensions::SearchResult> r) { got = r; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    // The callback did run, but a null node list gives no result at all, not a result with zero
    // objects.
    EXPECT_FALSE(*got);

    // All three calls share this flag, so a callback from whichever of them would be noticed.
    bool called = false;
    IObjectsExtensions::SearchServerSkyObjects(nullptr, "none", std::nullopt, [&](auto) { called = true; });
    IObjectsExtensions::GetServerSkyObject(nullptr, SkyObjectType::Star, 1, [&](auto) { called = true; });
    IObjectsExtensions::GetServerSkyObjects(nullptr, {{SkyObjectType::Star, 1}}, [&](auto) { called = true; });
    // Gives a request or callback that should not exist ten frames to show up before the checks.
    Frames(10);
    EXPECT_FALSE(called);
    // The single search counted here is the one made at the top of this test; the call with the
    // null set adds none.
    EXPECT_EQ(Answered("SearchSkyObjects").size(), 1u);
    EXPECT_TRUE(Answered("GetSkyObject").empty());
    EXPECT_TRUE(Answered("GetSkyObjects").empty());
}

TEST_F(ServerSearch, FetchesKeepTheServersOrderWithNullWhereNoObjectCame) {
    // Refuses the middle star of three. A refusal at the end would not show whether later entries
    // slide forward.
    objects_->refused = {stars_[1]->Id};
    Json objects = Json::object();
    for (int i = 0; i < 3; ++i) objects["Star:" + std::to_string(stars_[i]->Id)] = StarNode(*stars_[i]);
    Serve({{"objects", objects}});
    std::optional<std::optional<std::vector<std::shared_ptr<SkyObject>>>> many;
    IObjectsExtensions::GetServerSkyObjects(objects_.get(),
                                            {{SkyObjectType::Star, stars_[0]->Id},
                                             {SkyObjectType::Star, stars_[1]->Id},
                                             {SkyObjectType::Star, stars_[2]->Id}},
                                            [&](auto r) { many = r; });
    ASSERT_TRUE(FramesUntil([&] { return many.has_value(); }));
    ASSERT_TRUE(*many);
    ASSERT_EQ((*many)->size(), 3u);
    EXPECT_EQ((**many)[0]->id(), stars_[0]->Id);
    // The refused star leaves a null in its own slot, so the third star stays at index 2 and
    // callers can match results by position.
    EXPECT_FALSE((**many)[1]);
    EXPECT_EQ((**many)[2]->id(), stars_[2]->Id);

    // Here the optional means "callback ran", and the pointer inside may still be null. The
    // missing star ends with a value that holds a null pointer.
    std::optional<std::shared_ptr<SkyObject>> one, missing;
    IObjectsExtensions::GetServerSkyObject(objects_.get(), SkyObjectType::Star, stars_[2]->Id,
                                           [&](auto o) { one = o; });
    IObjectsExtensions::GetServerSkyObject(objects_.get(), SkyObjectType::Star, -3, [&](auto o) { missing = o; });
    ASSERT_TRUE(FramesUntil([&] { return one.has_value() && missing.has_value(); }));
    // Fetching a star that is already in the set returns the same object as the batch did.
    EXPECT_EQ(*one, (**many)[2]);
    EXPECT_FALSE(*missing);
    const auto ops = Answered("GetSkyObject");
    // Two requests were sent: the unknown id -3 is also asked of the server, and the null comes
    // from its answer.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]["variables"]["type"], "Star");
}

} // namespace
