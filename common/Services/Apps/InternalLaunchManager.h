#pragma once
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "common/Services/Apps/AppIds.h"

namespace Morvane::Apps {

// Where a link in shown content goes: into this app, into an installed
// edition of another of the maker's products, to a product's store page, or
// out to the web. Only a URL's scheme is ever rewritten. Main thread.
class InternalLaunchManager {
public:
    enum class UrlType { None = 0, News = 1, Quiz = 2, Infographics = 3 };
    enum class UrlDestinationType { Internal = 0, External = 1 };

    explicit InternalLaunchManager(const AppIds& catalogue) : catalogue_(catalogue) {}

    std::function<void(const std::string&)> RedirectInternalURL;

    void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                 const std::string& category, const std::string& campaignTag);
    static std::tuple<UrlType, UrlDestinationType, std::optional<std::string>> GetUrlParams(const std::string& url);
    static bool IsInternalUrl(const std::string& url);
    std::optional<std::string> FormatInternalUrl(const std::string& url) const;
    void OpenInternalURL(const std::string& url);
    static void OpenExternalURL(const std::string& url);
    static std::optional<std::string> FormatInternalStoreParam(const std::string& url);

private:
    const AppIds& catalogue_;
};

} // namespace Morvane::Apps
