// One incoming link: its "from" parameter taken off, then the link grammar.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/OpenURLManager.h"
#include "platform/Core/Debug.h"

namespace {

// Built on the first call and returned by reference. The benchmark argument is an index into this
// list, so adding or removing a link means changing DenseRange(0, 11) below, which covers exactly
// these twelve. Entries 1 and 11 carry a "from" parameter, one after a question mark and one
// between two others.
const std::vector<std::string>& Links() {
    static const std::vector<std::string> links{"noctilo2://select/typeID=1&objectID=2&jd=2451545.5",
                                                "noctilo2://show/calendar?from=push",
                                                "noctilo2://show",
                                                "self://show/vuvoved",
                                                "https://www.example.com/x/app/show/calendar",
                                                "https://www.example.com/news/some-article-1",
                                                "noctilo2://news/x1",
                                                "select/objectName=Moon",
                                                "12345",
                                                "noctilo2://select-x/1",
                                                "noctilo2://select/typeID={0}&objectID={1}",
                                                "noctilo2://select/typeID=2&from=widget&objectID=5"};
    return links;
}

void BM_ExtractAndParse(benchmark::State& state) {
    // The scheme-less form writes debug lines; off the terminal they cost what they cost in the app.
    Engine::Debug::SetEchoToStderr(false);
    // The index is not checked, so the range given at registration has to stay within the list.
    const auto& link = Links()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        // The parser gets rest, the link as the first step returns it, so one pass times both
        // steps in the order they depend on.
        auto [rest, from] = Morvane::OpenURLManager::ExtractFromParameter(link);
        benchmark::DoNotOptimize(Morvane::OpenURLManager::ParseURL(rest));
        benchmark::DoNotOptimize(from);
    }
    Engine::Debug::SetEchoToStderr(true);
    // Shows the link itself beside the result instead of a bare index.
    state.SetLabel(link);
}
BENCHMARK(BM_ExtractAndParse)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

} // namespace
