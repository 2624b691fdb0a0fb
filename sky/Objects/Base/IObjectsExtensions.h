#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

class IObjects;
class SkyObject;
class SkyObjectsDataDownloader;
class SkyObjectsDataProvider;

// Server search and fetch for the object set: every answer goes into the data
// provider and the set before the caller sees live objects. A null set makes
// each call silent. Main thread; completions arrive on it.
class IObjectsExtensions {
public:
    struct SearchResult {
        std::optional<std::string> Bookmark;
        // (object, is-new) in the server's order.
        std::vector<std::pair<std::shared_ptr<SkyObject>, bool>> SkyObjects;
        std::int32_t ServerAnswerSkyObjectsCount = 0;
    };

    static void SearchServerSkyObjects(IObjects* objects, const std::string& key,
                                       const std::optional<std::string>& bookmark,
                                       std::function<void(std::optional<SearchResult>)> completion);
    static void GetServerSkyObject(IObjects* objects, SkyObjectType kind, std::int32_t id,
                                   std::function<void(std::shared_ptr<SkyObject>)> completion);
    static void
    GetServerSkyObjects(IObjects* objects, const std::vector<SkyObjectKey>& addresses,
                        std::function<void(std::optional<std::vector<std::shared_ptr<SkyObject>>>)> completion);

    // Where the calls go; the shared downloader and the registry's provider unless set.
    static void SetForTests(SkyObjectsDataDownloader* downloader, SkyObjectsDataProvider* provider);
};

} // namespace Morvane::Sky
