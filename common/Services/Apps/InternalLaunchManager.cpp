/*
 * Decides where a link goes and sends it there. OpenUrl first separates web links from the
 * products' own schemes, then lets FormatInternalUrl look for an installed edition that takes the
 * link, and falls back to a store page when there is none. The checks for installed apps go
 * through OpenURLManager, which has its own catalogue pointer; until that is set, no edition
 * counts as installed. Each route is logged before the link is opened.
 */
#include "common/Services/Apps/InternalLaunchManager.h"

#include <regex>

#include "common/Analytics/Analytics.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Market.h"
#include "common/Services/Apps/OpenURLManager.h"
#include "platform/Core/Debug.h"
#include "platform/Http/HttpUrl.h"

namespace Morvane::Apps {
namespace {

// The plain names are prefixes of their editions' names, so a StartsWith test for "noctilo2" also
// holds for "noctilo2free".
constexpr const char* kNoctilo = "noctilo2";
constexpr const char* kNoctiloFree = "noctilo2free";
constexpr const char* kHelioro = "helioro2";
constexpr const char* kHelioroFree = "helioro2free";
constexpr const char* kHelioroEdu = "helioro2edu";
constexpr const char* kSelf = "self";

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Content may name a scheme anywhere in its path; only the leading one is the
// link's own.
std::string SwapScheme(const std::string& url, const std::string& from, const std::string& to) {
    return StartsWith(url, from) ? to + url.substr(from.size()) : url;
}

// An edition's URL when the link is in its family but not in that edition.
std::optional<std::string> Edition(const std::string& url, const std::string& family, const std::string& edition) {
    if (!StartsWith(url, family) || StartsWith(url, edition)) return std::nullopt;
    return SwapScheme(url, family, edition);
}

} // namespace

// Looks at the text alone: a link can be internal although none of the products is installed.
bool InternalLaunchManager::IsInternalUrl(const std::string& url) {
    for (const char* scheme : {kNoctilo, kNoctiloFree, kHelioro, kHelioroFree, kHelioroEdu, kSelf})
        if (StartsWith(url, scheme)) return true;
    return false;
}

// Tries candidates in a fixed order and returns the first that an installed app takes: the link in
// this app's edition, this app's own scheme for a "self" link, the free edition, then the edu one.
// No value tells OpenUrl to look elsewhere.
std::optional<std::string> InternalLaunchManager::FormatInternalUrl(const std::string& url) const {
    auto self = catalogue_.SelfApp();
    std::optional<std::string> s = self ? std::optional<std::string>(self->Scheme) : std::nullopt;
    std::string link = url;
    if (s && !StartsWith(link, kSelf)) {
        if (*s == kNoctiloFree) link = Edition(link, kNoctilo, kNoctiloFree).value_or(link);
        else if (*s == kHelioroFree) link = Edition(link, kHelioro, kHelioroFree).value_or(link);
        else if (*s == kHelioroEdu) link = Edition(link, kHelioro, kHelioroEdu).value_or(link);
    }
    if (OpenURLManager::CanOpenURL(link)) return link;
    if (StartsWith(link, kSelf) && s) {
        std::string own = SwapScheme(link, kSelf, *s);
        if (OpenURLManager::CanOpenURL(own)) return own;
    }
    auto free = Edition(link, kNoctilo, kNoctiloFree);
    // Reached when the link is not of the Noctilo family or is already in its free edition.
    if (!free) free = Edition(link, kHelioro, kHelioroFree);
    if (free && OpenURLManager::CanOpenURL(*free)) return free;
    if (auto edu = Edition(link, kHelioro, kHelioroEdu); edu && OpenURLManager::CanOpenURL(*edu)) return edu;
    return std::nullopt;
}

std::optional<std::string> InternalLaunchManager::FormatInternalStoreParam(const std::string& url) {
    if (StartsWith(url, kNoctilo)) return std::string("Noctilo2Free");
    if (StartsWith(url, kHelioro)) return std::string("Helioro2Free");
    return std::nullopt;
}

void InternalLaunchManager::OpenInternalURL(const std::string& url) {
    auto self = catalogue_.SelfApp();
    if (RedirectInternalURL && self && !self->BaseScheme.empty() && StartsWith(url, self->BaseScheme)) {
        RedirectInternalURL(url);
        return;
    }
    OpenURLManager::OpenURL(url, false);
}

void InternalLaunchManager::OpenExternalURL(const std::string& url) { OpenURLManager::OpenURL(url, false); }

void InternalLaunchManager::OpenUrl(const std::string& url, const std::string& source,
                                    const std::string& linkIdentifier, const std::string& category,
                                    const std::string& campaignTag) {
    std::string from = source.empty() ? std::string() : "-" + source;
    auto report = [&](const char* type, const std::string& address) {
        Metrics::Analytics::LogEvent(category, "Open", {{"Type", type}, {"Source", from}, {"URL", address}});
    };
    if (!IsInternalUrl(url)) {
        report("External", url);
        OpenExternalURL(url);
        return;
    }
    // The rewritten address is both logged and opened, so the report shows the edition that was
    // chosen.
    if (auto formatted = FormatInternalUrl(url)) {
        report("Internal", *formatted);
        OpenInternalURL(*formatted);
        return;
    }
    // A "self" link the catalogue cannot place (this app is not in it) is still this app's own.
    if (StartsWith(url, kSelf) && RedirectInternalURL) {
        report("Internal", url);
        RedirectInternalURL(url);
        return;
    }
    auto key = FormatInternalStoreParam(url);
    // A "self" link with no handler set ends here, unopened and unreported.
    if (!key) return;
    report("Market", *key);
    // The identifier is appended only when there is one: "tag" with "42" gives "tag-42", without
    // it just "tag".
    std::string campaign = linkIdentifier.empty() ? campaignTag : campaignTag + "-" + linkIdentifier;
    Market::OpenMarket(*key, true, AppIdentifier::ApplicationIdentifier(), campaign, false);
}

std::tuple<InternalLaunchManager::UrlType, InternalLaunchManager::UrlDestinationType, std::optional<std::string>>
InternalLaunchManager::GetUrlParams(const std::string& url) {
    auto destination = IsInternalUrl(url) ? UrlDestinationType::Internal : UrlDestinationType::External;
    static const std::regex pattern(R"([\w.:/]+/(\w+)/([\w0-9-]+))");
    std::smatch m;
    if (!std::regex_search(url, m, pattern)) return {UrlType::None, destination, std::nullopt};
    std::string word = m[1].str();
    UrlType type = UrlType::None;
    if (word == "news") type = UrlType::News;
    else if (word == "quiz") type = UrlType::Quiz;
    else if (word == "infographics") type = UrlType::Infographics;
    else Engine::Debug::Log("InternalLaunchManager.GetUrlParams: Unknown url type. url: " + url);
    // An unknown word still returns its identifier, paired with type None; a link that does not
    // fit the pattern returns no identifier.
    return {type, destination, m[2].str()};
}

} // namespace Morvane::Apps
