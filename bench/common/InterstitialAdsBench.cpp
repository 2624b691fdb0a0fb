// Interstitial ads: the rules of 100 ad points of 5 units read after a fetch
// (pacing blocks and ad infos, with the waterfall made anew), and the pacing
// decision at a loaded ad point.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Services/Ads/InterstitialsController.h"
#include "common/Utils/Event.h"
#include "platform/Core/Debug.h"

namespace {

using namespace Morvane::Service::Ads;
using nlohmann::json;

// A configuration held in memory: the benchmark sets the rules and raises the event itself in
// place of a network fetch. Keys other than the rules key give no value.
class Remote : public Morvane::Initializer::IRemoteConfig {
public:
    void Init(std::shared_ptr<Morvane::Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()> h) override { return fetched.Subscribe(std::move(h)); }
    void UnsubscribeFetchComplete(int id) override { fetched.Unsubscribe(id); }
    // The rules are returned by value, so a read during a measured fetch includes a copy of the
    // whole JSON.
    std::optional<json> GetValue(const std::string& key) override {
        if (key == AdCenter::kRulesKey) return rules;
        return std::nullopt;
    }
    json rules;
    Morvane::Event<> fetched;
};

// Loaded at once, as a filled unit is.
class ReadyAd : public IInterstitialAd {
public:
    explicit ReadyAd(AdUnitInfo info) : info_(std::move(info)) {}
    const AdUnitInfo& UnitInfo() const override { return info_; }
    bool IsLoaded() const override { return loaded_; }
    bool IsRequested() const override { return false; }
    bool IsPerforming() const override { return false; }
    std::string ClassName() const override { return "ReadyAd"; }
    void Refresh() override {}
    // Loading finishes inside the call, so IsRequested can stay false. Nothing clears the flag
    // afterwards, which means an ad that was loaded once stays loaded.
    void LoadAd() override { loaded_ = true; }
    void Show() override {}
    void Destroy() override {}

private:
    AdUnitInfo info_;
    bool loaded_ = false;
};

// The salt changes only the unit values, while ad and unit ids stay the same: point 2, unit 1 with
// salt "b" has the value "unit-2-1b" and the id "Unit1". Types repeat after five units, and the
// first unit alone uses the panel.
json Rules(int points, int units, const std::string& salt) {
    json rules = json::array();
    const char* types[] = {"MOBILEADS", "MEDIATION", "SOCIALAUDIENCE", "VIDEONETWORK", "MOBILEADS"};
    for (int p = 0; p < points; ++p) {
        // Starting from an explicit array keeps a point without units as an empty list instead of
        // null.
        json list = json::array();
        for (int u = 0; u < units; ++u)
            list.push_back({{"type", types[u % 5]},
                            {"value", "unit-" + std::to_string(p) + "-" + std::to_string(u) + salt},
                            {"unitID", "Unit" + std::to_string(u)},
                            {"usePanel", u == 0}});
        rules.push_back({{"adID", "Point" + std::to_string(p)},
                         {"adProbability", 0.8},
                         {"coef", 0.5},
                         {"adDelayInSeconds", 0},
                         {"adUnits", list}});
    }
    return rules;
}

// The app's configuration is this one for the controller's pacing rules.
void Install(Remote& remote) {
    // Drops whatever an earlier benchmark left in the locator before this creator is set.
    Morvane::Initializer::RemoteConfigLocator::Reset();
    // The remote lives on the benchmark's stack, so the shared pointer has a deleter that does
    // nothing. The creator also holds a reference to it, which is why the benchmarks reset the
    // locator before they return.
    Morvane::Initializer::RemoteConfigLocator::SetCreator(
        [&remote] { return std::shared_ptr<Morvane::Initializer::IRemoteConfig>(&remote, [](auto*) {}); });
}

// The predicate is a constant, so its answer doesn't depend on the machine that runs the
// benchmark.
InterstitialsController::Settings Supported() {
    return InterstitialsController::Settings([] { return true; });
}

std::shared_ptr<IInterstitialAd> Ready(const AdUnitInfo& info) { return std::make_shared<ReadyAd>(info); }

void BM_LoadRulesAndInfos(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    Remote remote;
    // Both sets are built ahead of the loop, so generating 500 units isn't timed.
    const json a = Rules(100, 5, ""), b = Rules(100, 5, "b");
    remote.rules = a;
    Install(remote);
    // Created after Install, so the locator already leads to this remote.
    InterstitialsController controller(Supported(), Ready);
    bool flip = false;
    for (auto _ : state) {
        // Alternate sets, so every fetch replaces the ad infos and remakes the ads.
        flip = !flip;
        // This assignment copies a full rule set, and that copy is part of the measured time.
        remote.rules = flip ? b : a;
        remote.fetched.Raise();
        benchmark::DoNotOptimize(controller.AdInfos().size());
    }
    // The controller ends first, while the remote and its event still exist; then the locator lets
    // go of the remote before it leaves scope.
    controller.Destroy();
    Morvane::Initializer::RemoteConfigLocator::Reset();
}
BENCHMARK(BM_LoadRulesAndInfos)->Unit(benchmark::kMillisecond);

void BM_CanShowAd(benchmark::State& state) {
    Engine::Debug::SetEchoToStderr(false);
    Remote remote;
    remote.rules = Rules(100, 5, "");
    Install(remote);
    InterstitialsController controller(Supported(), Ready);
    // Point50 sits in the middle of Point0 to Point99, so a lookup that walks the list would pass
    // about half of it.
    for (auto _ : state) benchmark::DoNotOptimize(controller.CanShowAd("Point50"));
    controller.Destroy();
    Morvane::Initializer::RemoteConfigLocator::Reset();
}
BENCHMARK(BM_CanShowAd)->Unit(benchmark::kMicrosecond);

} // namespace
