#include "common/Market.h"

#include <cstdlib>

#include "common/Analytics/Analytics.h"
#include "common/Utils/UriEscape.h"
#include "common/Versions.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

namespace Morvane {
namespace {

struct State {
    std::function<std::vector<Market::AppRecord>()> catalogue;
    std::function<void(const std::string&)> opener;
};
State& S() {
    static State s;
    return s;
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

void DefaultOpen(const std::string& address) {
    if (StartsWith(address, "https://")) {
        Engine::Application::OpenURL(address);
        return;
    }
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (display && Engine::Android::StandInSettings::HasProgram("xdg-open") &&
        Engine::Android::StandInSettings::Run({"xdg-open", address}))
        return;
    Engine::Debug::Log("Market.OpenMarket: no store on this system for " + address);
}

} // namespace

std::optional<Market::AppRecord> Market::AppByIdentifier(const std::string& identifier) {
    if (!S().catalogue) return std::nullopt;
    auto apps = S().catalogue();
    for (auto& a : apps)
        if (a.name == identifier) return a;
    for (auto& a : apps)
        if (a.bundleId == identifier) return a;
    return std::nullopt;
}

std::pair<std::string, Market::MarketOpeningMethod>
Market::GetMarketUrl(const std::string& path, bool, const std::string& source, const std::string& campaign, bool) {
    std::string address;
    if (auto app = AppByIdentifier(path)) {
        address = "market://details?id=" + app->marketId;
        // The referrer is itself an encoded query, so its values are encoded
        // once for it and once more for the address: nothing can be injected.
        if (!source.empty() && !campaign.empty())
            address += "&referrer=utm_source%3D" + Morvane::EscapeUriData(Morvane::EscapeUriData(source)) +
                       "%26utm_campaign%3D" + Morvane::EscapeUriData(Morvane::EscapeUriData(campaign));
    } else if (StartsWith(path, "https://")) {
        address = path;
    } else {
        address = "market://search?q=pub:" + path;
    }
    return {address, MarketOpeningMethod::OpenByUrl};
}

void Market::OpenMarket(std::string path, bool, const std::string& source, const std::string& campaign, bool) {
    ReplaceAll(path, "%BUNDLE_ID%", Versions::BundleId());
    ReplaceAll(path, "%MORVANE_APPS%", MorvaneApps);
    auto [address, method] = GetMarketUrl(path, false, source, campaign, false);
    if (address.empty()) {
        auto app = AppByIdentifier(path);
        address = app ? app->marketUrl : std::string();
        if (address.empty()) return;
    }
    if (method != MarketOpeningMethod::OpenByUrl) {
        LogOpenMarket("Store", path.size() > 6 ? path.substr(6) : std::string());
        return;
    }
    if (!StartsWith(address, "market://") && !StartsWith(address, "https://")) {
        Engine::Debug::LogWarning("Market.OpenMarket: refused address " + address);
        return;
    }
    LogOpenMarket("URL", address);
    if (S().opener) S().opener(address);
    else DefaultOpen(address);
}

void Market::LogOpenMarket(const std::string& type, const std::string& address) {
    Metrics::Analytics::LogEvent("Market", "Open", {{"Type", type}, {"URL", address}});
}

void Market::SetAppCatalogue(std::function<std::vector<AppRecord>()> catalogue) {
    S().catalogue = std::move(catalogue);
}
void Market::SetOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
void Market::ResetForTests() { S() = State(); }

std::vector<std::pair<std::string, std::string>> UriHelper::ParseQueryString(const std::string& text) {
    std::string rest = text;
    if (auto q = rest.find('?'); q != std::string::npos) rest = rest.substr(q + 1);
    std::vector<std::pair<std::string, std::string>> out;
    auto split = [](const std::string& s, char sep) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (;;) {
            size_t at = s.find(sep, start);
            parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) return parts;
            start = at + 1;
        }
    };
    for (auto& piece : split(rest, '&')) {
        auto kv = split(piece, '=');
        if (kv.size() == 2) out.emplace_back(kv[0], kv[1]);
        else out.emplace_back(kv[0], "");
    }
    return out;
}

} // namespace Morvane
