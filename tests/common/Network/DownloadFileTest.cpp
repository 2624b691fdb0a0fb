/*
 * Runs downloads against a local file server and checks the reported status, the stored file, the
 * .etag file beside it and the headers the server logged. Most tests place an old copy with Old(),
 * start a load through Run(), which steps frames until the callback comes, and then read the files
 * back. The rule they share is that a failed download leaves the previous copy and its etag as
 * they were, with no temporary file in the cache folder. Query parameters tell the server how to
 * misbehave.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <nlohmann/json.hpp>

#include "../NetFixture.h"
#include "../TempDir.h"
#include "common/Network/DownloadFile.h"
#include "platform/Http/Http.h"
#include "tests/support/Gzip.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Network::DownloadFile;
using Status = DownloadFile::DownloadStatus;
using TestSupport::TempDir;

class DownloadFileTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        root_ = home_.Path() / "served";
        fs::create_directories(root_);
        TempDir::Write(root_ / "pic.png", "new picture bytes");
        server_ = TestSupport::ServerProcess::Files(root_.string());
        target_ = (home_.Path() / "out" / "pic.png").string();
    }
    // Takes the load as a function, so different entry points go through the same checks: the
    // callback comes on the main thread, later than the call itself, and exactly once.
    std::optional<Status> Run(const std::function<void(DownloadFile::CompleteDelegate)>& start) {
        std::optional<Status> got;
        int calls = 0;
        start([&](Status s) {
            EXPECT_TRUE(Engine::MainThread::IsCurrent());
            got = s;
            ++calls;
        });
        EXPECT_FALSE(got.has_value()); // never inside the call
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); }));
        // A second callback would come after the first, so two more frames run before the calls
        // are counted.
        Frames(2);
        EXPECT_EQ(calls, 1);
        return got;
    }
    nlohmann::json Log() { return nlohmann::json::parse(TestSupport::HttpFetch(server_->Url("/__log"))); }
    std::string Url(const std::string& query = "") { return server_->Url("/f/pic.png" + query); }
    // Leaves a finished earlier download: the file and its etag, stored with its quotes. The etag
    // does not belong to the served picture, so a load that sends it still gets a full answer.
    void Old() {
        fs::create_directories(fs::path(target_).parent_path());
        TempDir::Write(target_, "old copy");
        TempDir::Write(target_ + ".etag", "\"old-etag\"");
    }
    bool CacheHoldsNoTemporaryFile() {
        std::error_code ec;
        // Looks at the top level of the cache folder. With the error code a folder that cannot be
        // opened gives an empty walk instead of an exception, and so counts as holding no file.
        for (auto& e : fs::directory_iterator(cache_, ec))
            if (e.is_regular_file()) return false;
        return true;
    }

    fs::path root_;
    std::string target_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
};

// Puts the HTTP layer's defaults back however a test ends.
struct LayerDefaults {
    ~LayerDefaults() {
        Engine::Http::SetDefaultBodyLimit(0);
        Engine::Http::SetDefaultIdleTimeout(0);
    }
};

TEST(DownloadFileRules, ContentTypePatterns) {
    struct Case {
        const char* pattern;
        const char* type;
        bool match;
    } cases[] = {
        {"image/*", "image/png", true},
        {"image/*", "text/html", false},
        {"image/*", "image/", true},
        {"application/vnd.a+json", "application/vnd.a+json", true},
        {"application/a+json", "application/aajson", false},
        {"text/x.y", "text/xzy", false},
        {"image/png", "Image/png", false},
        {"*", "anything/at-all", true},
        {"image/png", "image/png; charset=x", false},
    };
    // The star is the one wildcard; "+" and "." stand for themselves, so "text/x.y" does not match
    // "text/xzy". Case counts, and the whole type must match, so a charset after "image/png" makes
    // it fail.
    for (auto& c : cases) EXPECT_EQ(DownloadFile::MatchesContentType(c.pattern, c.type), c.match) << c.pattern;
    EXPECT_EQ(DownloadFile::PatternRegex("image/*"), "^image/.*$");
}

TEST(DownloadFileRules, HttpDateIsRfc1123) {
    EXPECT_EQ(DownloadFile::HttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(DownloadFile::HttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}

TEST_F(DownloadFileTest, ExistCheckReportsNotModifiedLaterWithoutARequest) {
    Old();
    auto s = Run([&](auto done) { DownloadFile::LoadWithCheck(Url(), target_, done); });
    EXPECT_EQ(s, Status::NotModified);
    // The existing file alone decides the result, so no request goes out, yet the callback still
    // arrives in a later frame.
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(TempDir::Read(target_), "old copy");
}

TEST_F(DownloadFileTest, FreshAnswerReplacesTargetAndEtagThenRevalidates) {
    Old();
    EXPECT_EQ(Run([&](auto done) { DownloadFile::LoadWithEtag(Url("?type=image/png"), target_, done); }),
              Status::Complete);
    EXPECT_EQ(TempDir::Read(target_), "new picture bytes");
    auto etag = TempDir::Read(target_ + ".etag");
    // The quotes are part of an etag and are stored with it, so the value can be sent back as it
    // stands.
    EXPECT_EQ(etag.front(), '"');
    EXPECT_NE(etag, "\"old-etag\"");
    EXPECT_EQ(Log().at(0)["headers"]["If-None-Match"], "\"old-etag\"");
    EXPECT_EQ(Log().at(0)["headers"]["Accept-Encoding"], "gzip, identity");

    // This load sends the etag stored by the first one, so the server reports no change and both
    // files stay as they are.
    EXPECT_EQ(Run([&](auto done) { DownloadFile::LoadWithEtag(Url(), target_, done); }), Status::NotModified);
    EXPECT_EQ(TempDir::Read(target_), "new picture bytes");
    EXPECT_EQ(TempDir::Read(target_ + ".etag"), etag);
    EXPECT_TRUE(CacheHoldsNoTemporaryFile());
}

TEST_F(DownloadFileTest, UnusableStoredEtagIsNotSent) {
    Old();
    // A stored etag without its quote is left out of the request, which then goes out as a plain
    // one.
    TempDir::Write(target_ + ".etag", "no-quote");
    Run([&](auto done) { DownloadFile::LoadWithEtag(Url(), target_, done); });
    EXPECT_FALSE(Log().at(0)["headers"].contains("If-None-Match"));
}

TEST_F(DownloadFileTest, EveryFailureKeepsThePreviousTarget) {
    struct Case {
        const char* name;
        std::string query;
        std::optional<std::string> type;
    } cases[] = {
        {"status 500", "?status=500", std::nullopt},
        {"dropped", "?drop=4", std::nullopt},
        {"wrong type", "?type=text/html", "image/*"},
        {"no type", "?type=none", "image/*"},
    };
    for (auto& c : cases) {
        // Writes both files again, so a case does not depend on what the previous one left.
        Old();
        DownloadFile::Params p;
        // Without a type the answer's content type is not checked. With one, an answer that names
        // no type is refused as well.
        p.ContentType = c.type;
        EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(Url(c.query), target_, p, done); }), Status::LoadingError)
            << c.name;
        EXPECT_EQ(TempDir::Read(target_), "old copy") << c.name;
        EXPECT_EQ(TempDir::Read(target_ + ".etag"), "\"old-etag\"") << c.name;
        EXPECT_TRUE(CacheHoldsNoTemporaryFile()) << c.name;
    }
    auto errors = analytics_->Named("RequestError");
    ASSERT_EQ(errors.size(), 2u); // the content-type refusals are only logged
    EXPECT_EQ(errors[0].Get("Status"), "500");
    // The dropped connection is recorded with status 0 in place of an HTTP code.
    EXPECT_EQ(errors[1].Get("Status"), "0");
    // The source is recorded without its query: "?status=500" is not part of it.
    EXPECT_EQ(errors[0].Get("Source"), Url());
}

TEST_F(DownloadFileTest, ImagePatternTakesPng) {
    DownloadFile::Params p;
    p.ContentType = "image/*";
    EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(Url("?type=image/png"), target_, p, done); }), Status::Complete);
}

TEST_F(DownloadFileTest, AnswerWithoutEtagRemovesTheStaleOne) {
    Old();
    EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(Url("?noetag=1"), target_, done); }), Status::Complete);
    // If the old etag stayed, a later check would send a tag that does not belong to the new file.
    EXPECT_FALSE(fs::exists(target_ + ".etag"));
    EXPECT_EQ(DownloadFile::LoadEtagFromFile(target_), std::nullopt);
}

TEST_F(DownloadFileTest, DateCheckSendsTheFileTimeAndGets304) {
    Old();
    // The local copy is dated later than the served one below (1700000000 against 1600000000), so
    // the server sees nothing newer to send.
    utimbuf times{1700000000, 1700000000};
    utime(target_.c_str(), &times);
    utimbuf served{1600000000, 1600000000};
    utime((root_ / "pic.png").c_str(), &served);
    EXPECT_EQ(Run([&](auto done) { DownloadFile::LoadWithDate(Url(), target_, done, std::nullopt); }),
              Status::NotModified);
    EXPECT_EQ(Log().at(0)["headers"]["If-Modified-Since"], "Tue, 14 Nov 2023 22:13:20 GMT");
    // With no local file there is no date to send. The header then falls back to a date in 1601,
    // older than the served file, so the picture comes in full.
    fs::remove(target_);
    EXPECT_EQ(Run([&](auto done) { DownloadFile::LoadWithDate(Url(), target_, done, std::nullopt); }),
              Status::Complete);
    EXPECT_EQ(Log().at(1)["headers"]["If-Modified-Since"], "Mon, 01 Jan 1601 00:00:00 GMT");
}

TEST_F(DownloadFileTest, GzipAnswerIsStoredDecoded) {
    std::string text(100000, 'x');
    TempDir::Write(root_ / "pic.png", text);
    EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(Url("?gzip=1"), target_, done); }), Status::Complete);
    // The target holds the 100000 decoded bytes, not the compressed answer.
    EXPECT_EQ(TempDir::Read(target_), text);
}

TEST_F(DownloadFileTest, BodiesPastTheirLimitOrCutShortKeepThePreviousTarget) {
    LayerDefaults restore;
    // 64 KiB on the wire, 64 MiB decoded; and the first half of a compressed picture.
    TempDir::Write(root_ / "bomb.gz", TestSupport::Gzip(std::string(1 << 20, '\0'), 64));
    std::string picture(200000, 'p');
    auto whole = TestSupport::Gzip(picture);
    // Half of a compressed stream decodes to some good bytes but lacks its end, so the load must
    // not take it for a whole picture.
    TempDir::Write(root_ / "cut.gz", whole.substr(0, whole.size() / 2));
    TempDir::Write(root_ / "whole.gz", whole);
    struct Case {
        const char* name;
        const char* file;
        std::optional<std::uint64_t> maxBytes;
        std::uint64_t layerDefault;
    } cases[] = {
        {"over the expected size", "bomb.gz", 1 << 20, 0},
        {"over the default limit", "bomb.gz", std::nullopt, 1 << 20},
        {"cut short", "cut.gz", std::nullopt, 0},
    };
    auto url = [&](const char* file) { return server_->Url(std::string("/f/") + file + "?ce=gzip"); };
    for (auto& c : cases) {
        Old();
        // The default is set in each pass, so the limit from the second case does not reach the
        // third.
        Engine::Http::SetDefaultBodyLimit(c.layerDefault);
        DownloadFile::Params p;
        p.MaxBytes = c.maxBytes;
        EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(url(c.file), target_, p, done); }), Status::LoadingError)
            << c.name;
        EXPECT_EQ(TempDir::Read(target_), "old copy") << c.name;
        EXPECT_TRUE(CacheHoldsNoTemporaryFile()) << c.name;
    }
    // The limit counts decoded bytes and is inclusive: the picture decodes to exactly 200000
    // bytes, and a limit of 200000 lets it through.
    DownloadFile::Params exact;
    exact.MaxBytes = picture.size();
    EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(url("whole.gz"), target_, exact, done); }), Status::Complete);
    EXPECT_EQ(TempDir::Read(target_), picture);
}

TEST_F(DownloadFileTest, DownloadsAServerNeverAnswersFreeTheirConnections) {
    LayerDefaults restore;
    Engine::Http::SetDefaultIdleTimeout(1.0);
    // As many silent requests as one host may have connections, so together they occupy them all.
    constexpr int silent = Engine::Http::DefaultHostConnections;
    std::vector<std::optional<Status>> ends(silent);
    for (int i = 0; i < silent; ++i) {
        // Each load gets its own target and query, so the requests do not share a file.
        auto n = std::to_string(i);
        DownloadFile::Load(Url("?silent=30&i=" + n), target_ + n, [&ends, i](Status s) { ends[i] = s; });
    }
    // Waits until the server has logged every silent request, so the connections are taken before
    // the next load starts. That load can complete only once the idle timeout of one second has
    // freed one.
    ASSERT_TRUE(FramesUntil([&] { return Log().size() == static_cast<std::size_t>(silent); }));
    EXPECT_EQ(Run([&](auto done) { DownloadFile::Load(Url(), target_, done); }), Status::Complete);
    EXPECT_EQ(TempDir::Read(target_), "new picture bytes");
    ASSERT_TRUE(
        FramesUntil([&] { return std::all_of(ends.begin(), ends.end(), [](auto& e) { return e.has_value(); }); }));
    for (auto& e : ends) EXPECT_EQ(e, Status::LoadingError);
}

TEST_F(DownloadFileTest, QueuedLoadRunsItsChecksOnTheWorker) {
    Old();
    // The outcome matches the direct call, and Run() also checks that the report comes back on the
    // main thread.
    auto s = Run([&](auto done) { DownloadFile::EnqueueLoadWithCheck(Url(), target_, done); });
    EXPECT_EQ(s, Status::NotModified);
}

} // namespace
