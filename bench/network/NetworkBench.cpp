#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/GraphQL/QueryCache.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Utils/Paths.h"
#include "platform/Http/Http.h"
#include "platform/Time/MainThread.h"
#include "tests/common/MainLoop.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Service::Core;
using namespace Morvane::Service::Core::GraphQL;
using Morvane::Json;

fs::path BenchDir() {
    auto dir = fs::temp_directory_path() / ("noctilo_bench_net_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// A stored answer as a cache hit finds it: a 2 KB document with 1 KB of
// variables and a 10 KB answer.
struct StoredHit {
    QueryRequest request{"big", ""};
    Json vars = Json::object();
    std::string answer;
    explicit StoredHit(const fs::path& dir) {
        Morvane::Paths::TemporaryCachePath(dir.string());
        std::string doc = "query big { ";
        while (doc.size() < 2048) doc += "field" + std::to_string(doc.size()) + " ";
        request.Scheme = doc + "}";
        request.Tags = {"k0", "k1"};
        for (int i = 0; vars.dump().size() < 1024; ++i) vars["v" + std::to_string(i)] = "value " + std::to_string(i);
        Json tree = {{"data", Json::object()}};
        for (int i = 0; tree.dump().size() < 10240; ++i)
            tree["data"]["k" + std::to_string(i)] = {{"n", i}, {"s", "text"}};
        answer = tree.dump();
        QueryCache::SaveResponse(request, &vars, answer, std::string("\"e1\""));
    }
};

// The pool's share of a hit: reading and parsing the stored answer.
void BM_ResponseCacheHit(benchmark::State& state) {
    auto dir = BenchDir();
    StoredHit hit(dir);
    for (auto _ : state) {
        auto text = QueryCache::LoadResponse(hit.request, &hit.vars);
        auto node = Json::parse(*text);
        benchmark::DoNotOptimize(node);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ResponseCacheHit)->Unit(benchmark::kMicrosecond);

// The main thread's share of a hit (target under 0.5 ms): the key, the stored
// ETag for the request, and the answer's tree, parsed on the pool, split into
// the request's completions.
void BM_ResponseCacheHitMainThread(benchmark::State& state) {
    auto dir = BenchDir();
    StoredHit hit(dir);
    int calls = 0;
    hit.request.Completion = [&calls](const std::string&, QueryRequest::Status, const Json* node) {
        calls += node != nullptr;
    };
    const std::optional<std::string> text = hit.answer;
    const Json parsed = Json::parse(hit.answer);
    for (auto _ : state) {
        // A fresh tree each time, made outside the timing as the pool makes it; the main
        // thread lets go of it, which is counted.
        state.PauseTiming();
        auto tree = std::make_shared<const Json>(parsed);
        state.ResumeTiming();
        bool exists = QueryCache::IsResponseExists(hit.request, &hit.vars);
        auto etag = QueryCache::LoadEtag(hit.request, &hit.vars);
        auto path = QueryCache::ResponsePath(hit.request, &hit.vars);
        QueryPool::QueryCompletion(hit.request, Query::Status::Complete, text, tree);
        tree.reset();
        benchmark::DoNotOptimize(exists);
        benchmark::DoNotOptimize(etag);
        benchmark::DoNotOptimize(path);
    }
    if (calls == 0) state.SkipWithError("the answer reached no completion");
    fs::remove_all(dir);
}
BENCHMARK(BM_ResponseCacheHitMainThread)->Unit(benchmark::kMicrosecond);

void Wait(const std::shared_ptr<Engine::HttpOperation>& op) {
    while (!op->isDone()) {
        Engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// 50 MB from a loopback file server into a file.
void BM_LoopbackDownloadToFile(benchmark::State& state) {
    Engine::MainThread::SetCurrent();
    auto dir = BenchDir();
    std::string blob(50 * 1000 * 1000, '\0');
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 131);
    std::ofstream(dir / "blob.bin", std::ios::binary) << blob;
    auto server = TestSupport::ServerProcess::Files(dir.string());
    auto target = (dir / "copy.bin").string();
    for (auto _ : state) {
        auto request = std::make_shared<Engine::HttpRequest>(server->Url("/f/blob.bin"));
        request->SetDownloadFile(target);
        auto op = Engine::Http::Send(request);
        Wait(op);
        if (op->response().Failed()) state.SkipWithError(op->response().error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(blob.size()));
    fs::remove_all(dir);
}
BENCHMARK(BM_LoopbackDownloadToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

class States : public BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(RequestType) override { return url; }
    std::string ViewerId() override { return "bench-viewer"; }
};

// One persisted-query GET to the loopback GraphQL server, answer parsed and
// handed to the completion, through the frame loop.
void BM_LoopbackGraphQLRoundTrip(benchmark::State& state) {
    auto dir = BenchDir();
    Morvane::Paths::TemporaryCachePath(dir.string());
    TestSupport::MainLoop loop;
    auto server = TestSupport::ServerProcess::GraphQL();
    States states;
    states.url = server->Url("");
    int done = 0;
    auto post = [&](bool skip) {
        auto r = std::make_shared<QueryRequest>("a", "query a { a b }",
                                                [&](const std::string&, QueryRequest::Status, const Json*) { ++done; });
        r->Tags = {"a"};
        int before = done;
        QueryPool::Post(r, std::nullopt, &states, skip);
        while (done == before) {
            loop.Frame(0.0);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    };
    post(true); // registers the document
    for (auto _ : state) post(false);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoopbackGraphQLRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
