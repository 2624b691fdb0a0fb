/*
 * Exercises the HTTP client and the ping class over real sockets on loopback. The fixture starts a
 * file server process on a folder of its own, and query parameters such as stall, drop or silent
 * tell that server how to misbehave. A request goes out through Http::Send, its transfer runs on
 * other threads, and the operation becomes done only when this thread runs MainThread::RunPending,
 * so tests must keep calling that while they wait. Default limits, the CA bundle and the ping port
 * are process-wide, so a test that changes one sets it again afterwards.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Http/Http.h"
#include "platform/Http/HttpStatus.h"
#include "platform/Http/HttpUrl.h"
#include "platform/Http/Ping.h"
#include "platform/Time/MainThread.h"
#include "tests/support/Gzip.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Engine::Http;
using Engine::HttpMethod;
using Engine::HttpRequest;

// Gives each test a fresh folder, a server process on that folder and helpers that carry an
// exchange to its end. Tests may add files with Write after the server is up.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wait runs the completion steps on this thread, and the streaming test asks which thread
        // is the main one, so the mark must be set before a request is sent.
        Engine::MainThread::SetCurrent();
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        root_ = fs::temp_directory_path() / ("noctilo_http_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        Write("small.txt", "hello, loopback world");
        // 3 MiB + 17 is 3145745 bytes, so the body needs many chunks and does not end on a
        // power-of-two boundary.
        std::string big(3 * 1024 * 1024 + 17, '\0');
        // The pattern repeats every 251 bytes (0, 138, 25, ...). As 251 is prime, a block of 65536
        // bytes shifts it by 25 places, so a lost, doubled or swapped block shows up in a
        // comparison.
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) % 251);
        Write("big.bin", big);
        big_ = big;
        server_ = TestSupport::ServerProcess::Files(root_.string());
    }
    void TearDown() override {
        // The server goes first, so that it is not still serving the folder while the folder is
        // deleted.
        server_.reset();
        // With an error code remove_all reports a failed removal without throwing, so cleanup
        // cannot fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a request asks for it. Binary mode keeps the bytes as given.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    std::string Url(const std::string& path) const { return server_->Url(path); }

    // Runs completion steps until the operation is done.
    static bool Wait(const std::shared_ptr<Engine::HttpOperation>& op, double seconds = 20) {
        // The steady clock keeps the limit right even if the system time is changed during a test.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!op->isDone() && std::chrono::steady_clock::now() < end) {
            // Sleeping alone would never finish the operation: completions are handed over only
            // inside this call.
            Engine::MainThread::RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks again instead of returning a flag from the loop, so an operation that finished in
        // the very last step still counts as done.
        return op->isDone();
    }
    // Sends and waits in one go, for requests that need no further settings. It uses EXPECT
    // because ASSERT returns from the function without a value, which does not compile here; after
    // a timeout the caller still gets the operation.
    static std::shared_ptr<Engine::HttpOperation> Get(const std::string& url, HttpMethod method = HttpMethod::Get) {
        auto op = Http::Send(std::make_shared<HttpRequest>(url, method));
        EXPECT_TRUE(Wait(op));
        return op;
    }

    fs::path root_;
    // The exact content of big.bin, kept to compare with what arrives.
    std::string big_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
};

TEST(HttpHeaderRules, RefusesFieldsThatCouldSplitTheRequest) {
    // The rows fall into three groups: ordinary fields, names or values that would break the
    // header syntax, and fields refused by name in whatever case. The value with a zero byte
    // passes its length of 3, since a plain literal would end at the zero and become the valid
    // value "a".
    struct Case {
        std::string name, value;
        bool allowed;
    } cases[] = {
        {"X-UDTag", "abc", true},
        {"Content-Type", "application/json", true},
        {"If-None-Match", "W/\"x\"", true},
        {"X-Empty", "", true},
        {"X-Bad", "a\r\nInjected: 1", false},
        {"X-Bad", "a\nb", false},
        {"X-Bad", std::string("a\0b", 3), false},
        {"", "v", false},
        {"Bad Name", "v", false},
        {"Bad:Name", "v", false},
        {"Na\xc3\xafve", "v", false},
        {"Host", "elsewhere", false},
        {"content-length", "3", false},
        {"Transfer-Encoding", "chunked", false},
    };
    for (auto& c : cases) {
        // A new request for each row, because "X-Bad" comes up several times and a field stored by
        // one row would mislead the next.
        HttpRequest r("http://127.0.0.1/");
        EXPECT_EQ(r.SetRequestHeader(c.name, c.value), c.allowed) << c.name;
        // The return value alone is not enough: a refused field must also be absent from the
        // request.
        EXPECT_EQ(r.headers().Has(c.name), c.allowed && !c.name.empty()) << c.name;
    }
}

TEST(HttpHeaderFields, NamesIgnoreCaseAndOrderIsKept) {
    Engine::HttpHeaders h;
    h.Set("ETag", "a");
    h.Set("Content-Type", "t");
    // Replaces the value but keeps the first spelling and the first place: the four Set calls
    // leave three fields, with "ETag" still in front and now holding "b".
    h.Set("etag", "b");
    h.Set("X-Last", "z");
    ASSERT_EQ(h.Items().size(), 3u);
    EXPECT_EQ(h.Items()[0], (Engine::HttpHeaders::Field{"ETag", "b"}));
    EXPECT_EQ(h.Get("ETAG"), "b");
    // Removal closes the gap: Content-Type moves from index 1 to 0 and X-Last from 2 to 1.
    h.Remove("etag");
    EXPECT_FALSE(h.Has("ETag"));
    EXPECT_EQ(h.Items()[0].first, "Content-Type");
    EXPECT_EQ(h.Get("x-last"), "z");
    h.Set("X-LAST", "y"); // found again after the removal moved it
    EXPECT_EQ(h.Items().size(), 2u);
    EXPECT_EQ(h.Items()[1], (Engine::HttpHeaders::Field{"X-Last", "y"}));
}

TEST(HttpStatusText, ErrorTextBeginsWithTheCode) {
    EXPECT_EQ(Engine::HttpStatus::ErrorText(401), "401 Unauthorized");
    // A code without a known name gives the bare number, with no trailing space.
    EXPECT_EQ(Engine::HttpStatus::ErrorText(599), "599");
    EXPECT_EQ(Engine::HttpStatus::Name(206), "PartialContent");
    EXPECT_EQ(Engine::HttpStatus::Name(400), "BadRequest");
    EXPECT_EQ(Engine::HttpStatus::Name(599), "599");
}

TEST(HttpUrlParts, AuthorityHostAndSegment) {
    // The port is part of the authority only when the URL spells it out; the https line below gets
    // no default port added.
    EXPECT_EQ(Engine::HttpUrl::Authority("http://127.0.0.1:8080/a/b.zip?x=1"), "127.0.0.1:8080");
    EXPECT_EQ(Engine::HttpUrl::Authority("https://api.example.org/"), "api.example.org");
    EXPECT_EQ(Engine::HttpUrl::LastPathSegment("http://h/a/b.zip?x=1"), "b.zip");
    EXPECT_EQ(Engine::HttpUrl::WithoutQuery("http://h/a?x=1#f"), "http://h/a");
    // The round trip covers a space, quotes, a two-byte UTF-8 letter and the characters that have
    // a meaning in a query. The plus sign must come back as a plus, not as a space.
    EXPECT_EQ(Engine::HttpUrl::Decode(Engine::HttpUrl::Encode("{\"a\": \"\xc3\xa9+/&=\"}")),
              "{\"a\": \"\xc3\xa9+/&=\"}");
    EXPECT_FALSE(Engine::HttpUrl::Host("not a url").has_value());
}

TEST_F(HttpTest, GetCompletesInALaterCompletionStepWithBodyAndHeaders) {
    auto op = Http::Send(std::make_shared<HttpRequest>(Url("/f/small.txt?type=text/plain")));
    // Long enough for a loopback exchange to finish in the background. No completion step runs
    // meanwhile, so the operation must still be open.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(op->isDone()); // nothing completes outside the completion step
    ASSERT_TRUE(Wait(op));
    EXPECT_EQ(op->response().status, 200);
    EXPECT_EQ(op->response().body, "hello, loopback world");
    // The type asked for in the query comes back as the header; both lookups here use another case
    // than usual to show that names ignore it.
    EXPECT_EQ(op->response().GetResponseHeader("content-type"), "text/plain");
    EXPECT_TRUE(op->response().GetResponseHeader("ETAG").has_value());
    EXPECT_FALSE(op->response().Failed());
}

TEST_F(HttpTest, HttpErrorsCarryTheStatusFirst) {
    auto op = Get(Url("/f/small.txt?status=401"));
    EXPECT_EQ(op->response().status, 401);
    EXPECT_EQ(op->response().error, "401 Unauthorized");
    EXPECT_TRUE(op->response().Failed());
    // An answer with an error status is still a finished exchange: Failed() is true, but
    // networkError is kept for exchanges that broke.
    EXPECT_FALSE(op->response().networkError);
}

TEST_F(HttpTest, HeadReportsLengthWithoutBody) {
    auto op = Get(Url("/f/big.bin"), HttpMethod::Head);
    EXPECT_EQ(op->response().status, 200);
    EXPECT_EQ(op->response().GetResponseHeader("Content-Length"), std::to_string(big_.size()));
    EXPECT_TRUE(op->response().body.empty());
    // With no length sent, the header must be missing rather than reported as zero, so that
    // callers can tell unknown from empty.
    auto bare = Get(Url("/f/big.bin?nolength=1"), HttpMethod::Head);
    EXPECT_EQ(bare->response().status, 200);
    EXPECT_FALSE(bare->response().GetResponseHeader("Content-Length").has_value());
}

TEST_F(HttpTest, GzipAnswersAreDecoded) {
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin?gzip=1"));
    ASSERT_TRUE(request->SetRequestHeader("Accept-Encoding", "gzip, identity"));
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    // Decoding changes the body only; the header still says how it was sent.
    EXPECT_EQ(op->response().GetResponseHeader("Content-Encoding"), "gzip");
    EXPECT_EQ(op->response().body, big_);
}

TEST_F(HttpTest, DecodedBodiesStopAtTheirLimit) {
    // 64 KiB on the wire, 64 MiB decoded.
    Write("bomb.gz", TestSupport::Gzip(std::string(1 << 20, '\0'), 64));
    Write("fine.gz", TestSupport::Gzip(big_));
    auto file = root_ / "out.bin";
    // A zero limit means the row leaves that setting out. The rows take the same oversized body
    // through memory, a file and a stream handler, since each route has to stop at 1048576 bytes.
    struct Case {
        const char* name;
        std::uint64_t limit, defaultLimit;
        bool toFile, streamed;
    } cases[] = {
        {"bomb.gz", 1 << 20, 0, false, false},
        {"bomb.gz", 1 << 20, 0, true, false},
        {"bomb.gz", 1 << 20, 0, false, true},
        {"bomb.gz", 0, 1 << 20, true, false}, // the layer's default for a request that sets none
    };
    for (auto& c : cases) {
        Http::SetDefaultBodyLimit(c.defaultLimit);
        auto request = std::make_shared<HttpRequest>(Url(std::string("/f/") + c.name + "?ce=gzip"));
        request->SetRequestHeader("Accept-Encoding", "gzip");
        // Skipped for zero, so that the last row really depends on the default limit.
        if (c.limit) request->SetMaxBodyBytes(c.limit);
        if (c.toFile) request->SetDownloadFile(file.string());
        // Atomic because stream handlers run on pool threads, while the test reads the sum from
        // its own.
        std::atomic<std::uint64_t> streamed{0};
        if (c.streamed) request->SetStreamHandlers(nullptr, [&](const char*, std::size_t n) { streamed += n; });
        auto op = Http::Send(request);
        ASSERT_TRUE(Wait(op));
        // The default applies to later requests too. At 0 the 3 MiB bodies of the other tests get
        // through.
        Http::SetDefaultBodyLimit(0);
        EXPECT_TRUE(op->response().Failed()) << c.limit << c.toFile << c.streamed;
        EXPECT_TRUE(op->response().tooLarge);
        // What counts is that decoding stopped in time, not just that the result was marked too
        // large: no more than the limit may have been handed on.
        EXPECT_LE(op->bytesReceived(), 1u << 20);
        EXPECT_LE(streamed.load(), 1u << 20);
        // The rows share one path, so a file left behind by one would also fail the rows after it.
        EXPECT_FALSE(fs::exists(file));
    }
    // A body exactly at its limit is whole.
    auto request = std::make_shared<HttpRequest>(Url("/f/fine.gz?ce=gzip"));
    request->SetRequestHeader("Accept-Encoding", "gzip");
    // The limit counts decoded bytes and includes its own value: 3145745 bytes pass under a limit
    // of 3145745.
    request->SetMaxBodyBytes(big_.size());
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_FALSE(op->response().Failed()) << op->response().error;
    EXPECT_EQ(op->response().body, big_);
}

TEST_F(HttpTest, ACompressedBodyCutShortIsAFailure) {
    auto whole = TestSupport::Gzip(big_);
    // The cut is in the stored file and the server is not told to drop the connection, so it is
    // the gzip data itself that ends too early.
    Write("cut.gz", whole.substr(0, whole.size() / 2));
    Write("two.gz", whole + TestSupport::Gzip("tail")); // members in a row are one body
    for (bool toFile : {false, true}) {
        auto file = root_ / "out.bin";
        auto request = std::make_shared<HttpRequest>(Url("/f/cut.gz?ce=gzip"));
        request->SetRequestHeader("Accept-Encoding", "gzip, identity");
        if (toFile) request->SetDownloadFile(file.string());
        auto op = Http::Send(request);
        ASSERT_TRUE(Wait(op));
        EXPECT_TRUE(op->response().networkError) << toFile;
        EXPECT_FALSE(op->response().error.empty());
        // Half of the data decodes well before the end is missed, so a file may already have been
        // started and must be gone again.
        EXPECT_FALSE(fs::exists(file));
    }
    auto request = std::make_shared<HttpRequest>(Url("/f/two.gz?ce=gzip"));
    request->SetRequestHeader("Accept-Encoding", "gzip");
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_FALSE(op->response().Failed()) << op->response().error;
    EXPECT_EQ(op->response().body, big_ + "tail");
}

TEST_F(HttpTest, HttpsNeverRedirectsToHttp) {
    auto cert = root_ / "cert.pem", key = root_ / "key.pem";
    // The URL names an address, so the certificate carries it as an IP entry in subjectAltName. It
    // is self-signed and therefore serves as its own CA bundle below. With -nodes the key has no
    // passphrase for the server to ask for. The test needs the openssl command.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                       "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                       key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    auto tls = TestSupport::ServerProcess::Files(root_.string(), {"--tls", cert.string(), key.string()});
    Http::SetCaBundle(cert.string());
    std::string secure = "https://127.0.0.1:" + std::to_string(tls->Port());
    struct Case {
        std::string to;
        bool followed;
    } cases[] = {
        // Down to plain http is refused; the same move over https is followed.
        {Url("/f/small.txt"), false},
        {secure + "/f/small.txt", true},
    };
    for (auto& c : cases) {
        // The target is encoded so that its own colon and slashes stay inside the redirect
        // parameter.
        auto op = Get(secure + "/f/small.txt?redirect=" + Engine::HttpUrl::Encode(c.to));
        EXPECT_EQ(op->response().Failed(), !c.followed) << c.to;
        EXPECT_EQ(op->response().body == "hello, loopback world", c.followed) << c.to;
    }
    Http::SetCaBundle("");
    // The plain server was never asked for anything.
    EXPECT_EQ(TestSupport::HttpFetch(Url("/__log")), "[]");
}

TEST_F(HttpTest, RequestsQueuedBehindASilentServerGetTheirTurn) {
    // Four exchanges the server never answers take every connection to the
    // host; the fifth's own limits run only from when it is sent.
    struct Case {
        // The first row sets a response limit on each request, the second relies on the default
        // idle limit alone. Either way the limit is one second.
        const char* name;
        double ownResponseLimit, defaultIdle;
    } cases[] = {{"own answer limits", 1.0, 0}, {"the layer's idle limit", 0, 1.0}};
    for (auto& c : cases) {
        Http::SetDefaultIdleTimeout(c.defaultIdle);
        std::vector<std::shared_ptr<Engine::HttpOperation>> silent;
        for (int i = 0; i < Http::DefaultHostConnections; ++i) {
            // The server keeps silent for 30 seconds, longer than the 20 that Wait allows, so
            // these can only end in time through the one-second limit.
            auto r = std::make_shared<HttpRequest>(Url("/f/small.txt?silent=30&i=" + std::to_string(i)));
            if (c.ownResponseLimit > 0) r->SetResponseTimeout(c.ownResponseLimit);
            silent.push_back(Http::Send(r));
        }
        auto r = std::make_shared<HttpRequest>(Url("/f/small.txt"));
        if (c.ownResponseLimit > 0) r->SetResponseTimeout(c.ownResponseLimit);
        // This one waits about a second for a free connection. If its limit ran from Send, it
        // would expire together with the silent ones instead of succeeding.
        auto last = Http::Send(r);
        EXPECT_TRUE(Wait(last)) << c.name;
        Http::SetDefaultIdleTimeout(0);
        EXPECT_FALSE(last->response().Failed()) << c.name << ": " << last->response().error;
        EXPECT_EQ(last->response().body, "hello, loopback world") << c.name;
        for (auto& op : silent) {
            EXPECT_TRUE(Wait(op)) << c.name;
            EXPECT_TRUE(op->response().networkError) << c.name;
        }
    }
}

TEST_F(HttpTest, RangeGivesPartialContent) {
    auto request = std::make_shared<HttpRequest>(Url("/f/small.txt"));
    // Both ends of a range are included: bytes 7 to 14 of the 21-byte text are the 8 letters of
    // "loopback".
    request->SetRequestHeader("Range", "bytes=7-14");
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_EQ(op->response().status, 206);
    EXPECT_EQ(op->response().body, "loopback");
    EXPECT_EQ(op->response().GetResponseHeader("Content-Range"), "bytes 7-14/21");
}

TEST_F(HttpTest, DroppedConnectionIsAnErrorNeverAShortSuccess) {
    auto op = Get(Url("/f/big.bin?drop=1000"));
    EXPECT_TRUE(op->response().networkError);
    EXPECT_TRUE(op->response().Failed());
    EXPECT_FALSE(op->response().error.empty());

    // The same break with a file as the target, where bytes may already be on disk when the
    // connection goes.
    auto file = root_ / "out.bin";
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin?drop=5000"));
    request->SetDownloadFile(file.string());
    auto toFile = Http::Send(request);
    ASSERT_TRUE(Wait(toFile));
    EXPECT_TRUE(toFile->response().Failed());
    EXPECT_FALSE(fs::exists(file)); // the partial file goes
}

TEST_F(HttpTest, BodyToFile) {
    auto file = root_ / "copy.bin";
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin"));
    request->SetDownloadFile(file.string());
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    ASSERT_FALSE(op->response().Failed());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses matter: without them this line would declare a function, not a string.
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, big_);
    // A body that went to a file is not held in memory as well.
    EXPECT_TRUE(op->response().body.empty());
}

TEST_F(HttpTest, TimeOutEndsAStalledExchange) {
    auto request = std::make_shared<HttpRequest>(Url("/f/small.txt?stall=5"));
    request->SetTimeout(1.0);
    auto start = std::chrono::steady_clock::now();
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_TRUE(op->response().networkError);
    // Under the 5 seconds of the stall, so the exchange was ended by its one-second timeout and
    // not by the server finally answering.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST_F(HttpTest, StreamedBodyArrivesInOrderedChunksOnPoolThreads) {
    // Guards the text and the largest size, which the chunk handler changes on pool threads.
    std::mutex m;
    std::string got;
    std::size_t largest = 0;
    std::atomic<int> onMain{0}, starts{0};
    long startStatus = 0;
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin"));
    // The handlers hold references to the locals above, so the operation has to be done before the
    // test returns.
    request->SetStreamHandlers(
        [&](long status, const Engine::HttpHeaders&) {
            startStatus = status;
            ++starts;
            // True accepts the answer and lets the body follow; false would abort the exchange.
            return true;
        },
        [&](const char* data, std::size_t n) {
            std::lock_guard lock(m);
            if (Engine::MainThread::IsCurrent()) ++onMain;
            largest = std::max(largest, n);
            got.append(data, n);
        });
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_FALSE(op->response().Failed());
    EXPECT_EQ(starts.load(), 1);
    EXPECT_EQ(startStatus, 200);
    EXPECT_EQ(got, big_); // every chunk handled before the completion
    // The chunk size has an upper bound that handlers may rely on, however much arrives at once.
    EXPECT_LE(largest, HttpRequest::StreamChunkBytes);
    EXPECT_EQ(onMain.load(), 0);
}

TEST_F(HttpTest, AbortEndsAStalledTransferAsAborted) {
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin?stall=8"));
    std::atomic<std::size_t> received{0};
    request->SetStreamHandlers(nullptr, [&](const char*, std::size_t n) { received += n; });
    auto op = Http::Send(request);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the first bytes so that the abort strikes in the middle of a body. No completion
    // step runs here: chunks arrive without one.
    while (received.load() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(received.load(), 0u);
    auto start = std::chrono::steady_clock::now();
    op->Abort();
    ASSERT_TRUE(Wait(op, 3));
    EXPECT_TRUE(op->response().aborted);
    // Well under the 8-second stall, so Abort cuts the wait short instead of being noticed when
    // data flows again.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(HttpTest, AStartHandlerCanRefuseTheAnswer) {
    std::atomic<int> chunks{0};
    auto request = std::make_shared<HttpRequest>(Url("/f/big.bin"));
    // Refusing at the start counts as an abort, and not a single chunk may reach the second
    // handler.
    request->SetStreamHandlers([](long, const Engine::HttpHeaders&) { return false; },
                               [&](const char*, std::size_t) { ++chunks; });
    auto op = Http::Send(request);
    ASSERT_TRUE(Wait(op));
    EXPECT_TRUE(op->response().aborted);
    EXPECT_EQ(chunks.load(), 0);
}

TEST_F(HttpTest, PerHostLimitQueuesTheRest) {
    // Six exchanges that each take about a second: four at a time need two rounds.
    auto run = [&](int limit) {
        std::vector<std::shared_ptr<Engine::HttpOperation>> ops;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 6; ++i) {
            auto r = std::make_shared<HttpRequest>(Url("/f/small.txt?stall=1&i=" + std::to_string(i)));
            r->SetMaxConnectionsPerHost(limit);
            ops.push_back(Http::Send(r));
        }
        for (auto& op : ops) EXPECT_TRUE(Wait(op));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    EXPECT_GT(run(4), 1.9);
    EXPECT_LT(run(20), 1.9);
}

// Sets NOCTILO_NET to "loopback" for the length of a test and then puts back what was there. No
// server is needed.
class LoopbackPolicy : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("NOCTILO_NET");
        // Copied at once, because the setenv call below may invalidate the pointer that getenv
        // returned.
        if (old) old_ = old;
        // Keeps a variable that was set but empty apart from one that was not set, so that
        // TearDown knows whether to restore or to remove it.
        had_ = old != nullptr;
        setenv("NOCTILO_NET", "loopback", 1);
        Engine::MainThread::SetCurrent();
    }
    void TearDown() override {
        if (had_) setenv("NOCTILO_NET", old_.c_str(), 1);
        else unsetenv("NOCTILO_NET");
    }
    std::string old_;
    bool had_ = false;
};

TEST_F(LoopbackPolicy, RefusesEveryHostButLoopbackBeforeAnyLookup) {
    // The addresses and the .invalid name are not expected to answer, so the result does not
    // depend on a network. The IPv6 loopback address is refused as well.
    for (std::string url :
         {"http://192.0.2.1/x", "https://noctilo.invalid/", "http://10.0.0.1:80/", "http://[::1]:9/"}) {
        EXPECT_FALSE(Http::IsUrlAllowed(url)) << url;
        auto op = Http::Send(std::make_shared<HttpRequest>(url));
        // Even a refusal is completed in a completion step, so the loop has to run them.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!op->isDone() && std::chrono::steady_clock::now() < end) Engine::MainThread::RunPending();
        ASSERT_TRUE(op->isDone()) << url;
        EXPECT_TRUE(op->response().networkError) << url;
        // The text must name the rule; a plain connection failure would also set networkError.
        EXPECT_NE(op->response().error.find("loopback"), std::string::npos) << url;
    }
    EXPECT_TRUE(Http::IsUrlAllowed("http://127.0.0.1:1234/"));
}

TEST_F(LoopbackPolicy, PingRefusesOtherTargetsAndMeasuresLoopback) {
    Engine::Ping outside("192.0.2.1");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A ping finishes without completion steps, so sleeping between checks is enough.
    while (!outside.isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(outside.isDone());
    // A ping that could not be measured is done with a time of -1.
    EXPECT_EQ(outside.time(), -1);

    Engine::Ping local("127.0.0.1");
    end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!local.isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(local.isDone());
    // Zero is valid, as a loopback round trip can take less than the unit of time.
    EXPECT_GE(local.time(), 0);
}

TEST(PingFallback, TcpConnectTimesTheRoundTrip) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the address is still zero, so the system picks a free one; getsockname then
    // reads it back for the ping.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The kernel completes connections to a listening socket by itself, so the ping succeeds
    // although nothing here calls accept.
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    Engine::Ping::SetTcpPort(ntohs(a.sin_port));
    Engine::Ping ping("127.0.0.1", Engine::Ping::Method::TcpConnect);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ping.isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ping.isDone());
    EXPECT_GE(ping.time(), 0);
    close(fd);
    // Text that is no address must also end in a finished ping with -1, not in one that never gets
    // done.
    Engine::Ping bad("not an address", Engine::Ping::Method::TcpConnect);
    end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bad.isDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(bad.time(), -1);
    Engine::Ping::SetTcpPort(443);
}

} // namespace
