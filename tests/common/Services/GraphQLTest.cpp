/*
 * Tests the GraphQL client from the rules that need no network up to whole exchanges with a local
 * server process. The fixture starts that server, points the service states at it and steers its
 * answers through a control address. Run posts a query to the pool, drives frames until the
 * callbacks have come and returns them, after which the tests read the server's log to see what
 * was really sent. Since the log and the response cache carry over from one Run to the next within
 * a test, a first Run often registers a document or fills the cache for the second.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <thread>

#include "../LogCapture.h"
#include "../NetFixture.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Localization/StringExtensions.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/GraphQL/QueryCache.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Utils.h"
#include "common/Versions.h"
#include "platform/Http/HttpUrl.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Service::Core;
using namespace Morvane::Service::Core::GraphQL;
using Morvane::Json;
using Status = QueryRequest::Status;

// Gives the same address for every request type, so whatever a test posts ends up at the local
// server.
class TestStates : public BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(RequestType) override { return url; }
};

// One callback as it came in. The node is empty when the callback was given a null pointer, which
// differs from a node holding JSON null.
struct Call {
    std::string tag;
    Status status;
    std::optional<Json> node;
};

class GraphQLTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        // The viewer state is static and would otherwise leak from one test into the next, so it
        // is reset both before and after.
        ViewerState::ResetForTests();
        // The identity header test expects this version back in X-Morvane-App-Ver.
        Morvane::Versions::Version(*Morvane::VersionNumber::TryParse("3.2.1"));
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url(""); // base addresses carry no trailing slash
        // A reset also empties the server's request log, so that afterwards index 0 is the first
        // request made since.
        Control({{"reset", true}});
    }
    void TearDown() override { ViewerState::ResetForTests(); }

    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    Json Log() { return Json::parse(TestSupport::HttpFetch(server_->Url("/__log"))); }
    std::vector<Json> Requests(const std::string& method) {
        std::vector<Json> out;
        for (auto& r : Log())
            if (r["method"] == method) out.push_back(r);
        return out;
    }
    // The log keeps headers as one flat array of name, value, name, value, hence the step of two.
    // Names are compared with their exact case and the first match wins; a header that was not
    // sent gives nullopt, so tests can tell it from an empty value.
    static std::optional<std::string> Header(const Json& request, const std::string& name) {
        auto& raw = request["headers"];
        for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
            if (raw[i].get<std::string>() == name) return raw[i + 1].get<std::string>();
        return std::nullopt;
    }

    // Builds a request whose callback records into calls_ of this fixture, so the request must not
    // answer after the fixture is gone. With no tags given, the request keeps its own default, and
    // its answers then come under the query name.
    std::shared_ptr<QueryRequest> Request(const std::string& name, const std::string& scheme,
                                          std::vector<std::string> tags = {}) {
        auto r = std::make_shared<QueryRequest>(name, scheme, [this](const std::string& tag, Status s, const Json* n) {
            EXPECT_TRUE(Engine::MainThread::IsCurrent());
            // The node is copied because the tests look at it long after the callback has
            // returned.
            calls_.push_back({tag, s, n ? std::optional<Json>(*n) : std::nullopt});
        });
        if (!tags.empty()) r->Tags = std::move(tags);
        return r;
    }
    // Clears the recorded calls, posts, then runs frames until the expected number of callbacks is
    // in. A request with several tags needs expected raised to match, as with 2 for tags a and b.
    // With skip set, the query goes straight to a POST without trying the GET first.
    std::vector<Call> Run(std::shared_ptr<QueryRequest> request, std::optional<Json> variables = std::nullopt,
                          bool skip = false, std::size_t expected = 1) {
        calls_.clear();
        QueryPool::Post(request, variables, &states_, skip);
        EXPECT_TRUE(calls_.empty()); // never inside the post
        EXPECT_TRUE(FramesUntil([&] { return calls_.size() >= expected; }));
        // Three more frames let surplus callbacks arrive, so that the size checks in the tests can
        // catch one too many.
        Frames(3);
        return calls_;
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    TestStates states_;
    std::vector<Call> calls_;
};

// The word "mutation" alone decides nothing: it may stand in a string, a block string, a comment
// or as the name of a query. It counts only as the operation keyword, even when a fragment or a
// comment comes before it.
TEST(QueryRequestRules, MutationIsReadFromTheOperationType) {
    struct Case {
        const char* doc;
        bool mutation;
    } cases[] = {
        {"mutation m($e: String) { subscribe(email: $e) }", true},
        {"mutation{subscribe}", true}, // no blank after the keyword
        {"  # leading comment\n mutation m { subscribe }", true},
        {"fragment f on App { id } mutation m { subscribe }", true},
        {"query q { echo(text: \"mutation \") }", false},
        {"query q { a } # mutation x", false},
        {"{ a b }", false},
        {"query mutation { a }", false}, // an operation named so is still a query
        {"query q($t: String = \"\"\"mutation \"\"\") { echo(text: $t) }", false},
    };
    for (auto& c : cases) EXPECT_EQ(QueryRequest::IsMutationDocument(c.doc), c.mutation) << c.doc;
}

// Expected entries join the tag and the number of the status: 0 is Complete, 1 ConnectionError and
// 3 DataError. For {"a": 1} with tags a and b, a is found and gives "a:0", while b is missing and
// gives "b:3". A failure gives a single call, under the tag named in the error path or else under
// the query name "q".
TEST(QueryRequestRules, ParseGivesOneCallPerTagAndOneOnFailure) {
    struct Case {
        const char* name;
        std::vector<std::string> tags;
        Status status;
        const char* node;
        std::vector<std::string> expected; // tag:status
    } cases[] = {
        {"tags a, b", {"a", "b"}, Status::Complete, R"({"a": 1})", {"a:0", "b:3"}},
        {"null member", {"a"}, Status::Complete, R"({"a": null})", {"a:3"}},
        {"errors path",
         {"x", "items"},
         Status::DataError,
         R"({"errors": [{"message": "m", "path": ["items", 0]}], "data": null})",
         {"items:3"}},
        {"empty errors", {"a"}, Status::DataError, R"({"errors": [], "data": {"a": 1}})", {"q:3"}},
        {"path naming no tag", {"a"}, Status::DataError, R"({"errors": [{"path": ["zz"]}]})", {"q:3"}},
        {"errors not array", {"a"}, Status::DataError, R"({"errors": "bad"})", {"q:3"}},
        {"connection", {"a", "b"}, Status::ConnectionError, "null", {"q:1"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> got;
        QueryRequest r("q", "{ a }", [&](const std::string& tag, Status s, const Json*) {
            got.push_back(tag + ":" + std::to_string(static_cast<int>(s)));
        });
        r.Tags = c.tags;
        Json node = Json::parse(c.node);
        // The text "null" stands for no answer at all, and Parse is told so by a null pointer
        // rather than by a JSON null.
        r.Parse(c.status, node.is_null() ? nullptr : &node);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Only an answer with a positive max-age is stored in these cases. "public, max-age=0" is refused
// in spite of "public", and an empty or absent header counts as no permission.
TEST(QueryCacheRules, AdmissionByCacheControl) {
    struct Case {
        std::optional<std::string> value;
        bool stored;
    } cases[] = {{"private, max-age=600", true},
                 {"public, max-age=0", false},
                 {"no-cache", false},
                 {"private, no-store", false},
                 {"", false},
                 {std::nullopt, false}};
    for (auto& c : cases) EXPECT_EQ(Query::NeedCache(c.value), c.stored) << c.value.value_or("<none>");
}

TEST_F(GraphQLTest, KeysSeparateNoVariablesFromAnEmptyObjectAndServers) {
    QueryRequest r("a", "query a { a }");
    Json empty = Json::object();
    // Without variables the key is just 64 characters; an empty object adds a dot and its own
    // hash. A query sent with no variables and one sent with {} thus never share a stored answer.
    auto none = QueryCache::Key(r, nullptr);
    auto withEmpty = QueryCache::Key(r, &empty);
    EXPECT_EQ(none.size(), 64u);
    EXPECT_EQ(withEmpty, none + "." + QueryCache::Hash(empty));
    QueryRequest ads("a", RequestType::Ads, "query a { a }", nullptr);
    // The key is the same for both request types, so it is the rest of the path that keeps the
    // answers of two servers apart. Using the key alone as a cache address would mix them.
    EXPECT_NE(QueryCache::ResponsePath(r, nullptr), QueryCache::ResponsePath(ads, nullptr));
    EXPECT_EQ(QueryCache::Key(r, nullptr), QueryCache::Key(ads, nullptr));
}

TEST_F(GraphQLTest, AllNulEtagIsRefusedAndReported) {
    Morvane::Metrics::CrashReportHelper::ResetForTests();
    TestSupport::LogCapture log;
    QueryRequest r("a", "query a { a }");
    // The length is given explicitly because a literal would end at its first NUL; this etag has
    // two bytes and is not empty. Saving with it must leave no response behind and queue one
    // message and one exception.
    QueryCache::SaveResponse(r, nullptr, "{}", std::string(2, '\0'));
    EXPECT_FALSE(QueryCache::IsResponseExists(r, nullptr));
    Frames(2);
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedMessages(), 1u);
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedExceptions(), 1u);
    // An empty etag also stores nothing. With a usable one, the etag and the text both come back
    // unchanged, including the W/ prefix and the quotes.
    QueryCache::SaveResponse(r, nullptr, "{}", std::string(""));
    EXPECT_FALSE(QueryCache::IsResponseExists(r, nullptr));
    QueryCache::SaveResponse(r, nullptr, "{\"data\":1}", std::string("W/\"w1\""));
    EXPECT_EQ(QueryCache::LoadEtag(r, nullptr), "W/\"w1\"");
    EXPECT_EQ(QueryCache::LoadResponse(r, nullptr), "{\"data\":1}");
}

TEST_F(GraphQLTest, PersistedGetFallsBackToOnePostThenRevalidates) {
    const std::string doc = "query a { a b }";
    // The server does not know the document yet, so the GET carrying only its hash fails and a
    // single POST with the full text follows. The callers see one answer per tag: a has its value,
    // b gets DataError without a node.
    auto calls = Run(Request("a", doc, {"a", "b"}), std::nullopt, false, 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, "a");
    EXPECT_EQ(calls[0].status, Status::Complete);
    EXPECT_EQ(calls[0].node, Json(1));
    EXPECT_EQ(calls[1].tag, "b");
    EXPECT_EQ(calls[1].status, Status::DataError);
    EXPECT_FALSE(calls[1].node.has_value());

    auto gets = Requests("GET");
    auto posts = Requests("POST");
    ASSERT_EQ(gets.size(), 1u);
    ASSERT_EQ(posts.size(), 1u);
    std::string hash = Morvane::StringExtensions::Sha256Hash(doc);
    Json ext = {{"persistedQuery", {{"version", 1}, {"sha256Hash", hash}}}};
    // Compared as a whole, so the address must hold neither the query text nor a variables member
    // when there are none.
    EXPECT_EQ(gets[0]["url"].get<std::string>(), "/?operationName=a&extensions=" + Engine::HttpUrl::Encode(ext.dump()));
    EXPECT_EQ(posts[0]["url"], "/");
    // The exact text fixes the order of the members too, and shows that absent variables are
    // written as null in a POST.
    EXPECT_EQ(
        posts[0]["body"].get<std::string>(),
        R"({"operationName":"a","query":"query a { a b }","variables":null,"extensions":{"persistedQuery":{"version":1,"sha256Hash":")" +
            hash + R"("}}})");

    // Registered now, and cached: the next GET revalidates and is served from the cache.
    calls = Run(Request("a", doc, {"a", "b"}), std::nullopt, false, 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].node, Json(1));
    gets = Requests("GET");
    // The log was not reset, so the counts cover both runs: one more GET, and still the one POST
    // from before.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(Requests("POST").size(), 1u);
    EXPECT_EQ(Header(gets[1], "If-None-Match"), QueryCache::LoadEtag(*Request("a", doc), nullptr));
}

TEST_F(GraphQLTest, IdentityHeadersInOrderAndACustomUdTagWins) {
    Run(Request("a", "query a { a }"));
    auto request = Requests("POST").at(0);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < request["headers"].size(); i += 2) names.push_back(request["headers"][i]);
    // A name that was not sent gives names.size(). The chain of comparisons therefore proves
    // presence as well as order: if X-Morvane-OS-Ver were missing, its position would equal the
    // size and the last check would fail.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("Content-Type"), at("X-UDTag"));
    EXPECT_LT(at("X-UDTag"), at("X-Morvane-App-Id"));
    EXPECT_LT(at("X-Morvane-App-Id"), at("X-Morvane-App-Ver"));
    EXPECT_LT(at("X-Morvane-App-Ver"), at("X-Morvane-OS-Ver"));
    EXPECT_LT(at("X-Morvane-OS-Ver"), static_cast<long>(names.size()));
    EXPECT_EQ(Header(request, "X-UDTag"), ViewerState::Id());
    EXPECT_EQ(ViewerState::Id().size(), 36u);
    EXPECT_EQ(Header(request, "X-Morvane-App-Ver"), "3.2.1");
    EXPECT_EQ(Header(request, "Content-Type"), "application/json");

    auto custom = Request("a", "query a { a }");
    custom->Header = HeaderMap{{"X-UDTag", "custom-viewer"}};
    // Empties the log so that the POST at index 0 below is the one with the custom header.
    Control({{"reset", true}});
    Run(custom, std::nullopt, true);
    auto sent = Requests("POST").at(0);
    EXPECT_EQ(Header(sent, "X-UDTag"), "custom-viewer");
    int udtags = 0;
    // Counts the header rather than just reading it, because Header returns the first match and
    // would not notice the default being sent along as a second one.
    for (std::size_t i = 0; i < sent["headers"].size(); i += 2) udtags += sent["headers"][i] == "X-UDTag";
    EXPECT_EQ(udtags, 1);
}

TEST_F(GraphQLTest, MutationsGoByPostWithUtf8Variables) {
    // Run leaves skip at false here, so the missing GET is due to the document being a mutation,
    // not to the caller's choice.
    auto request = Request("sub", "mutation sub($email: String){subscribe(email: $email)}", {"subscribe"});
    auto calls = Run(request, Json{{"email", "zo\xc3\xab@example.org"}});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].status, Status::Complete);
    EXPECT_TRUE(Requests("GET").empty());
    auto body = Requests("POST").at(0)["body"].get<std::string>();
    EXPECT_NE(body.find("\"variables\":{\"email\":\"zo\xc3\xab@example.org\"}"), std::string::npos);
}

TEST_F(GraphQLTest, VariablesTravelInTheGetAddress) {
    // The & and = inside the value would split the address into extra parameters if they were not
    // encoded; the echoed node shows that they come through whole.
    Json vars = {{"text", "a&b=c"}, {"vars", {{"k", 1}}}};
    auto doc = "query echo($text: String, $vars: JSON) { echo(text: $text, vars: $vars) }";
    Run(Request("echo", doc), vars, true); // registers the document
    auto calls = Run(Request("echo", doc), vars);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].node, (Json{{"text", "a&b=c"}, {"vars", {{"k", 1}}}}));
    auto get = Requests("GET").at(0)["url"].get<std::string>();
    EXPECT_NE(get.find("&variables=" + Engine::HttpUrl::Encode(vars.dump())), std::string::npos);
}

TEST_F(GraphQLTest, PostAnswered304IsServedFromTheCache) {
    // Both runs skip the GET, so both are POSTs. The first stores the answer with its etag, the
    // second sends that etag and still delivers the value 1.
    auto first = Run(Request("a", "query a { a }"), std::nullopt, true);
    auto second = Run(Request("a", "query a { a }"), std::nullopt, true);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].status, Status::Complete);
    EXPECT_EQ(second[0].node, Json(1));
    auto posts = Requests("POST");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(Header(posts[1], "If-None-Match").has_value());
}

// On a 304 the stored answer is read and parsed on the pool. Here the stored copy is a pipe
// that only the main thread fills, and only once a reader holds it open: the answer can come
// only if no frame waited for that read. A watchdog frees a main thread stuck in it, so a
// regression fails instead of hanging.
TEST_F(GraphQLTest, ARevalidatedAnswerIsReadOffTheMainThreadAndArrivesOnItUnchanged) {
    const std::string doc = "query echo($text: String, $vars: JSON) { echo(text: $text, vars: $vars) }";
    Json vars = {{"text", "cached"}, {"vars", Json::object()}};
    for (int i = 0; i < 200; ++i) vars["vars"]["k" + std::to_string(i)] = {{"n", i}, {"s", "text"}};
    Run(Request("echo", doc), vars, true); // registers the document and stores its answer
    // The path depends on the document and the variables, so both must match those of the posted
    // request or the pipe would be put where nobody reads.
    const std::string path = QueryCache::ResponsePath(*Request("echo", doc), &vars);
    const auto stored = Morvane::Utils::ReadAllTextSafe(path);
    ASSERT_TRUE(stored);
    const Json answer = Json::parse(*stored);
    // This text exists only in the stored copy. When it reaches the callback, the node was read
    // from the cache and not from something the server sent.
    Json changed = answer;
    changed["data"]["echo"]["text"] = "changed in the cache only";

    struct Case {
        const char* name;
        std::string text;
        Status status;
        std::optional<Json> node;
    };
    // Half of a JSON object cannot be parsed, so the last case must end in ParseDataError without
    // a node instead of passing on a partial answer.
    const std::vector<Case> cases = {
        {"as stored", *stored, Status::Complete, answer["data"]["echo"]},
        {"changed in the cache", changed.dump(), Status::Complete, changed["data"]["echo"]},
        {"cut short", stored->substr(0, stored->size() / 2), Status::ParseDataError, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // mkfifo fails on a path that exists, be it the stored answer or the pipe of the previous
        // case.
        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::atomic<bool> released{false};
        std::thread watchdog([&] {
            // 200 waits of 100 ms give the main thread about 20 seconds. Opening the write end
            // then lets a blocked reader go on, and closing it gives that reader an end of file.
            for (int i = 0; i < 200 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (released) return;
            int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) close(fd);
        });
        calls_.clear();
        QueryPool::Post(Request("echo", doc), vars, &states_, false);
        int writer = -1;
        const bool opened = FramesUntil([&] {
            // With O_NONBLOCK, opening a pipe for writing fails as long as nobody has it open for
            // reading. Success therefore means that a reader has arrived while the frames kept
            // running.
            writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return writer >= 0;
        });
        // The watchdog is stopped and joined before the assertion, which may leave the test:
        // destroying a std::thread that is still joinable ends the whole process.
        released = true;
        watchdog.join();
        ASSERT_TRUE(opened) << "no pool thread was reading the stored answer while frames ran";
        // Clears O_NONBLOCK, so the write waits for room in the pipe instead of stopping short.
        fcntl(writer, F_SETFL, 0);
        EXPECT_EQ(write(writer, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
        // The reader takes the end of file as the end of the answer, so it would keep waiting if
        // the pipe stayed open.
        close(writer);
        ASSERT_TRUE(FramesUntil([&] { return !calls_.empty(); }));
        Frames(3);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].status, c.status);
        EXPECT_EQ(calls_[0].node, c.node);
        EXPECT_EQ(Header(Requests("GET").back(), "If-None-Match"), QueryCache::LoadEtag(*Request("echo", doc), &vars));
    }
}

TEST_F(GraphQLTest, CacheAdmissionFollowsTheServersCacheControl) {
    for (std::string cc : {"private, max-age=600", "max-age=0", "no-cache", "no-store", ""}) {
        Control({{"reset", true}, {"set", {{"cacheControl", cc}}}});
        std::error_code ec;
        // Each round uses the same query and so the same cache path; without this, the answer
        // stored by the first round would make the later ones look admitted.
        std::filesystem::remove_all(QueryCache::ResponseFolderPath(), ec);
        auto r = Request("a", "query a { a }");
        Run(r, std::nullopt, true);
        EXPECT_EQ(QueryCache::IsResponseExists(*r, nullptr), cc == "private, max-age=600") << cc;
    }
}

TEST_F(GraphQLTest, WeakEtagIsKeptAndSentBackVerbatim) {
    Control({{"set", {{"etag", "W/\"v1\""}}}});
    auto r = Request("a", "query a { a }");
    Run(r, std::nullopt, true);
    EXPECT_EQ(QueryCache::LoadEtag(*r, nullptr), "W/\"v1\"");
    auto again = Run(Request("a", "query a { a }"), std::nullopt, true);
    // The log holds both POSTs, and index 1 is the repeat that has an etag to send.
    EXPECT_EQ(Header(Requests("POST").at(1), "If-None-Match"), "W/\"v1\"");
    EXPECT_EQ(again.at(0).status, Status::Complete);
}

TEST_F(GraphQLTest, AnswersThatAreNotDataReachCallersAsFailures) {
    // The two counts are the analytics events expected for each failure. They vary apart from the
    // status: a wrong content type and a status of 500 both end in ConnectionError, but only the
    // latter logs a RequestError.
    struct Case {
        const char* name;
        Json set;
        Status status;
        int requestErrors;
        int parseErrors;
    } cases[] = {
        {"non-JSON", {{"raw", "<html>"}}, Status::ParseDataError, 0, 1},
        {"wrong type", {{"contentType", "text/html"}}, Status::ConnectionError, 0, 0},
        {"status 500", {{"status", 500}}, Status::ConnectionError, 1, 0},
        {"empty errors", {{"raw", R"({"errors":[],"data":{"a":1}})"}}, Status::DataError, 0, 0},
        {"error without path",
         {{"raw", R"({"errors":[{"message":"m","extensions":{"code":"X"}}]})"}},
         Status::DataError,
         0,
         1},
    };
    for (auto& c : cases) {
        // Resetting along with the new setting keeps the previous case's answer, such as the
        // status 500, from carrying over.
        Control({{"reset", true}, {"set", c.set}});
        analytics_->events.clear();
        auto calls = Run(Request("a", "query a { a }"), std::nullopt, true);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].tag, "a") << c.name;
        EXPECT_EQ(calls[0].status, c.status) << c.name;
        EXPECT_EQ(analytics_->Named("RequestError").size(), static_cast<size_t>(c.requestErrors)) << c.name;
        EXPECT_EQ(analytics_->Named("RequestParseError").size(), static_cast<size_t>(c.parseErrors)) << c.name;
    }
    // The events were cleared at the start of each round, so this one belongs to the last case:
    // code X and message m become "X":"m".
    EXPECT_EQ(analytics_->Named("RequestParseError").at(0).Get("Status"), "\"X\":\"m\"");
}

TEST_F(GraphQLTest, RequestErrorNamesTheAddressWithoutItsVariables) {
    Control({{"set", {{"status", 500}}}});
    Run(Request("echo", "query echo($text: String) { echo(text: $text) }"), Json{{"text", "secret place"}}, true);
    // A status different from the first shows which request the event describes, and clearing the
    // events drops what the POST reported.
    Control({{"set", {{"status", 503}}}});
    analytics_->events.clear();
    // The GET form now finds the document registered and fails.
    Run(Request("echo", "query echo($text: String) { echo(text: $text) }"), Json{{"text", "secret place"}});
    auto errors = analytics_->Named("RequestError");
    ASSERT_EQ(errors.size(), 1u);
    // The GET address carried the variables in its query, yet the event may name only host and
    // port here and the base address in Source.
    EXPECT_EQ(errors[0].Get("URL"), "127.0.0.1:" + std::to_string(server_->Port()));
    EXPECT_EQ(errors[0].Get("Source"), states_.url + "/");
    EXPECT_EQ(errors[0].Get("Status"), "503");
    EXPECT_EQ(errors[0].Get("Info"), "503 Service Unavailable");
    EXPECT_EQ(errors[0].Get("Type"), "GET");
    EXPECT_EQ(errors[0].Get("Id"), "echo");
}

TEST_F(GraphQLTest, AnErrorPathNamesTheTagThatGetsTheOneCall) {
    // The tag a comes first in the list but gets no call: the error path points at items, and that
    // tag receives the error object itself as its node.
    auto calls = Run(Request("items", "query items { items a }", {"a", "items"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, "items");
    EXPECT_EQ(calls[0].status, Status::DataError);
    ASSERT_TRUE(calls[0].node.has_value());
    EXPECT_EQ((*calls[0].node)["message"], "items failed");
}

TEST_F(GraphQLTest, RefusedHeaderIsSkippedLoggedMaskedAndTheRequestGoesOn) {
    TestSupport::LogCapture log;
    auto r = Request("a", "query a { a }");
    // The line break at the end makes the value unfit for a header. It has 15 bytes: 7 for "Bearer
    // " with its blank, 6 for the word after it and 2 for CR and LF.
    r->Header = HeaderMap{{"Authorization", "Bearer s3cret\r\n"}};
    auto calls = Run(r, std::nullopt, true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].status, Status::Complete);
    bool found = false;
    for (auto& m : log.Messages()) {
        // Searching from position 0 only makes this a test for the start of the message.
        if (m.rfind("Query.AddHeader: bad header: key:Authorization valueBytes(15):", 0) == 0) {
            found = true;
            EXPECT_EQ(m.find("s3cret"), std::string::npos);
            // Ordinary characters are logged as XX and the offending bytes in hex, so the end
            // reads XX-0D-0A and shows what was wrong without giving the value away.
            EXPECT_NE(m.find("XX-0D-0A value.Length:15 QueryName:a"), std::string::npos) << m;
        }
    }
    // Without this check the test would pass even if no such message had been logged, since the
    // checks in the loop would never run.
    EXPECT_TRUE(found);
    EXPECT_FALSE(Header(Requests("POST").at(0), "Authorization").has_value());
}

} // namespace
