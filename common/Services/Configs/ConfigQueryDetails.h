/*
 * Holds the text templates of two GraphQL queries, one for the tagged configuration documents and
 * one for the app list. The %name% marks are not GraphQL syntax, so they have to be replaced, if
 * only by nothing, before the text is a valid document.
 */
#pragma once

namespace Morvane::Service::Configs {

struct ConfigQueryDetails {
    static constexpr const char* RequestTag = "app";
    static constexpr const char* ConfigTag = "config";
    static constexpr const char* RateTag = "rateConfig";
    static constexpr const char* AppListTag = "apps";
    // The %apps% mark stands beside the app selection, so one operation can ask for both root
    // fields; replaced by nothing, it leaves a query for app alone.
    static constexpr const char* ConfigDetails = "query app %filter% { app { id %tags% } %apps% }";
};

// The server query of the maker's app list.
struct QueryDetails {
    static constexpr const char* AppsQueryDetail = "query apps %filter% { %apps% }";
    static constexpr const char* Filter = "($filter: AppFilterInput!)";
    // This selection uses $filter, so an operation that includes it must also declare the
    // variable, as Filter does.
    static constexpr const char* AppsConfigDetail = "apps(filter: $filter) {\n"
                                                    "id\n"
                                                    "title\n"
                                                    "name\n"
                                                    "featureRate\n"
                                                    "adcoreId\n"
                                                    "bundleId\n"
                                                    "icon { id name contentType sourceUrl sizes }\n"
                                                    "marketId\n"
                                                    "marketUrl(schema: native)\n"
                                                    "platform\n"
                                                    "scheme\n"
                                                    "baseScheme\n"
                                                    "}";
};

} // namespace Morvane::Service::Configs
