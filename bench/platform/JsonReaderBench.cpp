#include <benchmark/benchmark.h>

#include "platform/Core/JsonReader.h"

#include <string>

namespace {

// A changes-feed answer as the GraphQL service sends it: `count` edges of about
// 100 bytes each, so 100,000 edges make 10 MB.
std::string FeedAnswer(int count) {
    std::string text =
        R"({"data":{"skyObjectsChangesFeed":{"totalCount":)" + std::to_string(count) + R"(,"offset":0,"edges":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"cursor":"c)" + std::to_string(i) + R"(","removed":false,"node":{"__typename":"Star","id":)" +
                std::to_string(i) + R"(,"name":"HIP )" + std::to_string(i) + R"(","ra":12.5}})";
    }
    return text + "]}}}";
}

// Linear: the time for 200,000 edges stays near twice that for 100,000.
void BM_JsonReaderFeedAnswer(benchmark::State& state) {
    const std::string text = FeedAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = Engine::JsonReader::Parse<nlohmann::ordered_json>(text, "answer");
        if (!tree) state.SkipWithError("the answer did not parse");
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_JsonReaderFeedAnswer)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
