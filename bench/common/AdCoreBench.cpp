// House ads: reading an answer of seven image-ad units, and an offer of a unit
// whose ad is ready (display conditions, presenter, impression bookkeeping).
#include <benchmark/benchmark.h>

#include <string>

#include "common/Services/AdCore/AdCoreCenter.h"
#include "common/Services/AdCore/AdParser.h"
#include "platform/Core/Debug.h"

namespace {

using Morvane::Json;
using namespace Morvane::Service::AdCore;

// One unit as the server would send it, with ids that differ by `i`: 3 gives unit3, ad3 and img3.
// Each thumbnail derives its numbers from its width, so 300 gives a height of 150 and a length of
// 30000.
Json ImageUnit(int i) {
    Json thumbnails = Json::array();
    for (int side : {150, 300, 480, 1024})
        thumbnails.push_back({{"fileName", "p" + std::to_string(i) + "_" + std::to_string(side) + ".jpg"},
                              {"etag", "\"e" + std::to_string(side) + "\""},
                              {"width", side},
                              {"height", side / 2},
                              {"length", side * 100},
                              {"contentType", "image/jpeg"}});
    const std::string id = std::to_string(i);
    return Json{{"id", "unit" + id},
                {"ad",
                 {{"id", "ad" + id},
                  {"campaignId", "campaign" + id},
                  {"adId", "a" + id},
                  {"__typename", "ImageAd"},
                  {"expiresAt", "2030-06-01T12:00:00+02:00"},
                  {"adUnitTriggerCountDelay", 2},
                  {"sessionStartSecDelay", 30},
                  {"initialSessionsCountDelay", 1},
                  {"title", "Look up tonight"},
                  {"text", "The planets line up before dawn; the app shows where."},
                  {"actions", Json::array({{{"id", "open"}, {"targetUrl", "self://show/planets"}, {"title", "Show me"}},
                                           {{"id", "later"}, {"targetUrl", ""}, {"title", "Later"}}})},
                  {"image",
                   {{"id", "img" + id},
                    {"content",
                     {{"langCode", "en"},
                      {"name", "Planets"},
                      {"description", "A line of planets"},
                      {"copyrights", Json::array({{{"author", "Someone"}, {"url", "https://example.org"}}})},
                      {"sourceUrl", "https://files.example/img" + id},
                      {"thumbnails", thumbnails},
                      {"downloadUrl", nullptr}}}}}}}};
}

// The list is built and dumped to text once, outside the timing. Each iteration then pays for both
// steps, text to Json and Json to ad units, starting from a fresh node.
void BM_ParseSevenImageUnits(benchmark::State& state) {
    Json list = Json::array();
    for (int i = 0; i < 7; ++i) list.push_back(ImageUnit(i));
    const std::string text = list.dump();
    AdParser parser;
    for (auto _ : state) {
        Json node = Json::parse(text);
        benchmark::DoNotOptimize(parser.ParseAdUnits(&node));
    }
}
BENCHMARK(BM_ParseSevenImageUnits)->Unit(benchmark::kMicrosecond);

// Shows every ad at once and answers at once, like an alert closed in the same frame.
class InstantPresenter : public IInterfaceProvider {
public:
    const std::vector<AdType>& SupportedAdTypes() const override { return types_; }
    // The completion runs before ShowAd returns, so the caller's handler is entered while its own
    // call to ShowAd is still on the stack. The nullopt means no action was chosen.
    bool ShowAd(const std::shared_ptr<IAd>& ad, AdActionCompletionHandler completion) override {
        completion(ad, std::nullopt);
        return true;
    }
    std::optional<Morvane::Service::Media::MediaFile>
    AppropriateThumbnail(const std::vector<Morvane::Service::Media::MediaFile>&) const override {
        return std::nullopt;
    }

private:
    // The only type offered, which is why the benchmark below relabels its image ad as a TextAd.
    std::vector<AdType> types_{AdType::TextAd};
};

void BM_TryToShowAdOnAReadyUnit(benchmark::State& state) {
    // Echo is switched off so that writing log lines to stderr does not count towards the time,
    // and switched on again after the loop.
    Engine::Debug::SetEchoToStderr(false);
    // Declared before the center, which is given its address: locals are destroyed in reverse
    // order, so the presenter outlives the center.
    InstantPresenter presenter;
    AdCoreCenter center(nullptr, &presenter);
    Json ad = ImageUnit(0)["ad"];
    ad["__typename"] = "TextAd";
    // ImageUnit sets this delay to 2; zero lets the ad show from the first trigger. The other two
    // delays keep their values of 30 and 1.
    ad["adUnitTriggerCountDelay"] = 0;
    Json list = Json::array({{{"id", "info"}, {"ad", ad}}});
    center.OnAdUnitsUpdated(AdParser().ParseAdUnits(&list), 1);
    // The name must match the id given to the unit in the list above. The same center serves every
    // iteration, so its bookkeeping carries over from one showing to the next.
    for (auto _ : state) benchmark::DoNotOptimize(center.TryToShowAd("info"));
    Engine::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_TryToShowAdOnAReadyUnit)->Unit(benchmark::kMicrosecond);

} // namespace
