/*
 * Runs MediaItemDownload<ImageContent> against a local server process and a cache folder on disk,
 * and checks which of its three callbacks fire, and how often. A test seeds the cache file, the
 * server's answer or both, starts a load, runs frames so that network answers can arrive, then
 * compares the recorded calls with the requests the server answered. The callbacks write into a
 * Calls object by reference, so each test declares it before the load and it outlives the load.
 */
#include "common/Services/Media/MediaItemDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Versions.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace Morvane::Service::Media {
namespace {

class TestStates : public Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Core::RequestType) override { return url; }
};

Json ItemNode(const std::string& id, const std::string& name) {
    // The id and name are pasted into the JSON text unescaped, so a quote or backslash in either
    // would break the parse.
    return Json::parse(R"({"id":")" + id + R"(","content":{"langCode":"en","name":")" + name +
                       R"(","sourceUrl":"http://127.0.0.1/f/","thumbnails":[{"fileName":"a.jpg","etag":"\"e\"",)"
                       R"("width":2,"height":1,"length":3,"contentType":"image/jpeg"}]}})");
}

class MediaItemDownloadTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Core::ViewerState::ResetForTests();
        Versions::Version(*VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        Control({{"reset", true}});
    }
    void TearDown() override { Core::ViewerState::ResetForTests(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // The answer travels as text inside JSON: the inner dump builds the data and image objects,
    // and the outer body carries that text as a string under "raw" for the server to send back.
    void Answer(const Json& image) { Control({{"set", {{"raw", Json{{"data", {{"image", image}}}}.dump()}}}}); }
    // Posts to the control address are not in this count: the bad-cache test posts an answer first
    // and still expects 0.
    std::size_t Answered() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))).size(); }
    std::string CachePath(const std::string& id) {
        return (std::filesystem::path(MediaItemDownloadBase::FolderPath()) / id).string();
    }
    void WriteCache(const std::string& id, const std::string& text) {
        std::filesystem::create_directories(MediaItemDownloadBase::FolderPath());
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before a load looks for it.
        std::ofstream(CachePath(id)) << text;
    }
    std::string ReadCache(const std::string& id) {
        std::ifstream in(CachePath(id));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    struct Calls {
        std::vector<std::string> names; // content name of each delivered item
        int noLocal = 0, noRemote = 0;
    };
    std::unique_ptr<MediaItemDownload<ImageContent>> Start(const std::string& id, Calls& calls, bool force) {
        return std::make_unique<MediaItemDownload<ImageContent>>(
            id, &states_,
            [&calls](const std::string&, std::shared_ptr<ImageMediaItem> item) {
                calls.names.push_back(item->Content() ? *item->Content()->Name() : "-");
            },
            [&calls](const std::string&) { ++calls.noLocal; }, [&calls](const std::string&) { ++calls.noRemote; },
            force);
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
};

TEST_F(MediaItemDownloadTest, ACachedItemArrivesInsideTheCallAndAsksNoServer) {
    WriteCache("earth", ItemNode("earth", "cached").dump());
    Calls calls;
    auto load = Start("earth", calls, false);
    // Checked before a frame has run, so the callback must have fired while the download object
    // was being constructed.
    EXPECT_EQ(calls.names, std::vector<std::string>{"cached"});
    Frames(30);
    EXPECT_EQ(Answered(), 0u);
    EXPECT_EQ(calls.names.size(), 1u);
}

TEST_F(MediaItemDownloadTest, AForcedLoadAnswersTwiceAndRewritesTheCache) {
    WriteCache("earth", ItemNode("earth", "cached").dump());
    Answer(ItemNode("earth", "fresh"));
    Calls calls;
    auto load = Start("earth", calls, true);
    EXPECT_EQ(calls.names, std::vector<std::string>{"cached"});
    ASSERT_TRUE(FramesUntil([&] { return calls.names.size() == 2; }));
    EXPECT_EQ(calls.names[1], "fresh");
    EXPECT_EQ(Json::parse(ReadCache("earth")), ItemNode("earth", "fresh"));
    EXPECT_EQ(ReadCache("earth"), ItemNode("earth", "fresh").dump()); // compact text

    Calls again;
    auto second = Start("earth", again, false);
    EXPECT_EQ(again.names, std::vector<std::string>{"fresh"});
}

TEST_F(MediaItemDownloadTest, ABadCacheFileReportsNoLocalMediaAndGoesOnOnlyWhenForced) {
    for (bool force : {false, true}) {
        TestSupport::LogCapture log;
        Control({{"reset", true}});
        WriteCache("earth", "{not json");
        Answer(ItemNode("earth", "fresh"));
        Calls calls;
        auto load = Start("earth", calls, force);
        // A broken file counts as bad local media, while an absent one, as in the test of failed
        // answers, leaves noLocal at 0.
        EXPECT_EQ(calls.noLocal, 1);
        EXPECT_TRUE(calls.names.empty());
        if (force) {
            ASSERT_TRUE(FramesUntil([&] { return !calls.names.empty(); }));
            EXPECT_EQ(calls.names, std::vector<std::string>{"fresh"});
        } else {
            Frames(30);
            EXPECT_EQ(Answered(), 0u);
            EXPECT_TRUE(calls.names.empty());
        }
        EXPECT_GE(log.Lines().size(), 1u);
    }
}

TEST_F(MediaItemDownloadTest, AFailedOrEmptyAnswerCallsNothing) {
    // The tests write no cache file for mars, so an unforced load asks the server. The three
    // answers are an error status, an image that is null and a data object without an image key.
    for (const Json& control :
         {Json{{"status", 500}}, Json{{"raw", R"({"data":{"image":null}})"}}, Json{{"raw", R"({"data":{}})"}}}) {
        Control({{"reset", true}});
        Control({{"set", control}});
        Calls calls;
        auto load = Start("mars", calls, false);
        Frames(60);
        EXPECT_TRUE(calls.names.empty()) << control.dump();
        EXPECT_EQ(calls.noLocal + calls.noRemote, 0) << control.dump();
        EXPECT_FALSE(std::filesystem::exists(CachePath("mars")));
    }
}

TEST_F(MediaItemDownloadTest, ARemoteItemThatDoesNotBuildReportsNoRemoteMedia) {
    // An image object does arrive here, unlike the null image above, but an item with an empty id
    // cannot be built, so this failure is reported.
    Answer(Json{{"id", ""}});
    Calls calls;
    auto load = Start("mars", calls, false);
    ASSERT_TRUE(FramesUntil([&] { return calls.noRemote == 1; }));
    EXPECT_TRUE(calls.names.empty());
}

TEST_F(MediaItemDownloadTest, AnIdThatIsNoFileNameFailsWithOneLineAndNoRequest) {
    for (const char* id : {"../escape", "a/b", "a\\b", "..", "a\x01", ""}) {
        TestSupport::LogCapture log;
        Calls calls;
        // force is on, so a usable id would lead to a request; Answered() staying at 0 shows that
        // the id check comes first.
        auto load = Start(id, calls, true);
        Frames(10);
        EXPECT_EQ(log.CountStartingWith("MediaItemDownload.Load: unusable item id "), 1u) << id;
        EXPECT_TRUE(calls.names.empty());
    }
    EXPECT_EQ(Answered(), 0u);
    // Joined by CachePath, "../escape" would name a file beside the cache folder instead of inside
    // it.
    EXPECT_FALSE(std::filesystem::exists(cache_ / "escape"));
}

} // namespace
} // namespace Morvane::Service::Media
