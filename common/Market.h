#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane {

// Opens the app store at an app's page or the maker's list, and logs it.
class Market {
public:
    enum class MarketOpeningMethod : int { OpenByUrl = 0, OpenInStore = 1, OpenInStoreWithSourceAndCompain = 2 };

    // An app of the app catalogue, as far as store links need it.
    struct AppRecord {
        std::string name;
        std::string bundleId;
        std::string marketId;
        std::string marketUrl;
    };

    static constexpr const char* MorvaneApps = "Morvane%20Technology";

    static void OpenMarket(std::string path, bool showInsideApp, const std::string& source, const std::string& campaign,
                           bool openToRate);
    static void OpenMarketToRate(const std::string& path, bool showInsideApp, const std::string& source,
                                 const std::string& campaign) {
        OpenMarket(path, showInsideApp, source, campaign, true);
    }
    static std::optional<AppRecord> AppByIdentifier(const std::string& identifier);
    static std::pair<std::string, MarketOpeningMethod> GetMarketUrl(const std::string& path, bool showInsideApp,
                                                                    const std::string& source,
                                                                    const std::string& campaign, bool openToRate);
    static void LogOpenMarket(const std::string& type, const std::string& address);

    // The app catalogue service; none until the catalogue plugs itself in.
    static void SetAppCatalogue(std::function<std::vector<AppRecord>()> catalogue);
    // Opens a store or web address; by default https through the desktop's
    // handler and market:// through xdg-open when a display exists, else logged.
    static void SetOpener(std::function<void(const std::string&)> opener);
    static void ResetForTests();
};

// Query text into name-value pairs, in order; nothing is percent-decoded.
class UriHelper {
public:
    static std::vector<std::pair<std::string, std::string>> ParseQueryString(const std::string& text);
};

} // namespace Morvane
