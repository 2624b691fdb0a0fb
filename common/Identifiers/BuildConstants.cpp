#include "common/Identifiers/BuildConstants.h"

#include <map>
#include <mutex>

#ifndef NOCTILO_APP_ID
#define NOCTILO_APP_ID ""
#endif
#ifndef NOCTILO_PRODUCT_NAME
#define NOCTILO_PRODUCT_NAME ""
#endif
#ifndef NOCTILO_PRODUCT_NAME_IN_APP
#define NOCTILO_PRODUCT_NAME_IN_APP ""
#endif
#ifndef NOCTILO_APP_INDEXING_DOMAIN
#define NOCTILO_APP_INDEXING_DOMAIN ""
#endif

namespace Morvane {
namespace {

using Table = std::map<std::string, std::map<std::string, std::string>>;

Table BuildValues() {
    return {
        {"MorvaneAppIdentifier", {{"appID", NOCTILO_APP_ID}}},
        {"MorvaneProductName",
         {{"productName", NOCTILO_PRODUCT_NAME}, {"productNameInApp", NOCTILO_PRODUCT_NAME_IN_APP}}},
        {"AppIndexingDomain", {{"appIndexingDomain", NOCTILO_APP_INDEXING_DOMAIN}}},
        {"AdWordsIDs", {{"installConversionID", ""}, {"installLabel", ""}, {"installValue", ""}}},
        // Filled by builds that tag installs or report to an outside statistics service.
        {"AdConversionIds", {{"installConversionID", ""}, {"installLabel", ""}, {"installValue", ""}}},
        {"StatisticsServiceId", {{"serviceId", ""}}},
    };
}

// Recursive: a computation may read other identifiers (the in-app name falls
// back to the product name).
std::recursive_mutex gMutex;
Table& Holders() {
    static Table table = BuildValues();
    return table;
}
std::map<std::string, std::string> gCache;

} // namespace

std::optional<std::string> BuildConstants::Find(const std::string& holder, const std::string& field) {
    std::lock_guard lock(gMutex);
    auto h = Holders().find(holder);
    if (h == Holders().end()) return std::nullopt;
    auto f = h->second.find(field);
    if (f == h->second.end()) return std::nullopt;
    return f->second;
}

void BuildConstants::Set(const std::string& holder, const std::string& field, std::string value) {
    std::lock_guard lock(gMutex);
    Holders()[holder][field] = std::move(value);
    gCache.clear();
}

void BuildConstants::RemoveHolder(const std::string& holder) {
    std::lock_guard lock(gMutex);
    Holders().erase(holder);
    gCache.clear();
}

void BuildConstants::Clear() {
    std::lock_guard lock(gMutex);
    Holders().clear();
    gCache.clear();
}

void BuildConstants::RestoreBuildValues() {
    std::lock_guard lock(gMutex);
    Holders() = BuildValues();
    gCache.clear();
}

std::string BuildConstants::Cached(const std::string& name, const std::function<std::string()>& compute) {
    std::lock_guard lock(gMutex);
    auto it = gCache.find(name);
    if (it != gCache.end() && !it->second.empty()) return it->second;
    std::string value = compute();
    gCache[name] = value;
    return value;
}

} // namespace Morvane
