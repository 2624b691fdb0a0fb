#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Http/HttpHeaders.h"

namespace {

// An answer's fields as the network thread records them, n distinct names and
// a lookup by another spelling of the last: linear in n when the fields are
// indexed, quadratic when each one is set by a scan.
void BM_ResponseHeadersSet(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i) names.push_back("X-Field-" + std::to_string(i));
    for (auto _ : state) {
        Engine::HttpHeaders headers;
        for (auto& name : names) headers.Set(name, "v");
        benchmark::DoNotOptimize(headers.Get("x-field-" + std::to_string(state.range(0) - 1)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResponseHeadersSet)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
