#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Utils/JsonHelper.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Satellites/Category.h"

namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Sky {
class Satellite;
class SkyObjectsDataProvider;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Sky::Satellites {

// One GraphQL request to the satellite service made of any of its query
// parts, each with its own completion. Answers become catalogue records
// (merged into the sky-object data provider) and live satellites built about
// the parent body; categories, lists and first category pages are kept as
// JSON files in "satellites_v2" under the temporary cache folder, which Local
// can answer from before the network does. Built, posted and answered on the
// main thread; create with std::make_shared, the answer keeps it alive.
class Request : public std::enable_shared_from_this<Request> {
public:
    using SatellitePtr = std::shared_ptr<Sky::Satellite>;
    using Satellites_t = std::vector<SatellitePtr>;
    using Status = Service::Core::GraphQL::QueryRequest::Status;

    using CategoriesLoadedCompletionHandler = std::function<void(std::vector<Category::CategoryPtr>)>;
    using CategoryLoadedCompletionHandler = std::function<void(Category::CategoryPtr, Satellites_t)>;
    using SatelliteLoadedCompletionHandler = std::function<void(SatellitePtr)>;
    using SatellitesLoadedCompletionHandler = std::function<void(std::optional<Satellites_t>)>;
    using SearchEndedCompletionHandler = std::function<void(
        std::optional<std::string> key, std::optional<std::string> bookmark, std::optional<Satellites_t>)>;

    static constexpr const char* LangCodeParam = "langCode";
    static constexpr const char* IdParam = "id";
    static constexpr const char* IdsParam = "ids";
    static constexpr const char* SearchKeyParam = "searchKey";
    static constexpr const char* SearchBookmarkParam = "searchBookmark";
    static constexpr const char* CategoryIdParam = "categoryId";
    static constexpr const char* SatelliteInCategoryAfterParam = "satelliteInCategoryAfter";
    static constexpr const char* H3HashParam = "h3Hash";
    static constexpr const char* MagnitudeParam = "magnitude";
    static constexpr const char* LimitParam = "limit";
    static constexpr const char* DirectoryName = "satellites_v2";
    static constexpr const char* CategoriesFileName = "Categories.json";
    static constexpr const char* ListFileName = "list.json";
    static constexpr const char* VisibleFileName = "visible.json";

    // provider none: the registry's data provider.
    Request(Service::Core::IBaseServiceStates* states, std::shared_ptr<SolarObject> parentObject,
            SkyObjectsDataProvider* provider = nullptr);

    Request& Satellite(std::int32_t id, SatelliteLoadedCompletionHandler completion);
    Request& Satellites(const std::vector<std::int32_t>& ids, SatellitesLoadedCompletionHandler completion);
    Request& CategorySatellites(const std::string& categoryId, CategoryLoadedCompletionHandler completion);
    Request& CategorySatellites(const std::string& categoryId, const std::optional<std::string>& cursor,
                                CategoryLoadedCompletionHandler completion);
    Request& Search(const std::string& key, const std::optional<std::string>& bookmark,
                    SearchEndedCompletionHandler completion);
    Request& VisibleSatellites(const std::string& h3Hash, std::int32_t magnitude, std::int32_t limit,
                               SatellitesLoadedCompletionHandler completion);
    Request& Categories(CategoriesLoadedCompletionHandler completion);

    std::string QueryRequestName() const;
    std::string Schema() const;
    const Json& QueryData() const { return queryData_; }
    const std::vector<std::pair<std::string, std::string>>& QuerySchemas() const { return querySchemas_; }

    void Post(bool saveToCache);
    // Whether answers are written to the cache; Post sets it too.
    void SaveToCache(bool value) { saveToCache_ = value; }
    // Answers the set completions from fresh cache files; single satellites and searches never.
    void Local();
    // Calls the parser of the part named by the tag; nothing for an unknown tag.
    void Dispatch(const std::string& tag, Status status, const Json* node);

    // The GraphQL type of a variable; std::out_of_range "Key param doesn't exist: " for others.
    static std::string ParamToType(const std::string& name);
    static std::string PadId(std::int32_t id);
    static std::filesystem::path Directory();
    // A server's category id as a file name in the folder: [A-Za-z0-9_-] kept, other bytes as %XX.
    static std::filesystem::path CategoryFilePath(const std::string& id);
    // Fewer than ten whole days since the file was last written.
    static bool IsSatelliteDataFresh(const std::filesystem::path& path);

private:
    void AddPart(const char* name, const std::string& text);
    void SetVariable(const char* name, Json value);
    std::optional<std::string> TextVariable(const char* name) const;
    Sky::Data::SkyObjectPtr ParseSatelliteData(const Json* node) const;
    std::vector<Sky::Data::SkyObjectPtr> ParseSatellitesData(const Json* node) const;
    Satellites_t Convert(const std::vector<Sky::Data::SkyObjectPtr>& records) const;
    void Merge(const std::vector<Sky::Data::SkyObjectPtr>& records) const;
    void ParseSatelliteResponse(Status status, const Json* node);
    void ParseSatellitesResponse(Status status, const Json* node, const SatellitesLoadedCompletionHandler& completion,
                                 const std::filesystem::path& file);
    void ParseCategoryResponse(Status status, const Json* node, const std::string& categoryId,
                               const std::optional<std::string>& cursor);
    void ParseSearchResponse(Status status, const Json* node, const std::optional<std::string>& key);
    void ParseCategoriesResponse(Status status, const Json* node);
    // `path` places the node in the answer for the error line.
    static Category::CategoryPtr ParseCategory(const Json& node, const std::string& path);
    static std::int32_t TotalCount(const Json& node);
    void Save(const Json& node, const std::filesystem::path& path, const char* operation) const;

    Service::Core::IBaseServiceStates* states_;
    std::shared_ptr<SolarObject> parentObject_;
    SkyObjectsDataProvider* provider_;
    CategoriesLoadedCompletionHandler categoriesLoadedCompletion_;
    SatelliteLoadedCompletionHandler satelliteLoadedCompletion_;
    SatellitesLoadedCompletionHandler satellitesLoadedCompletion_;
    CategoryLoadedCompletionHandler categoryLoadedCompletion_;
    SearchEndedCompletionHandler searchEndedCompletion_;
    SatellitesLoadedCompletionHandler visibleSatellitesLoadedCompletion_;
    Json queryData_ = Json::object();
    std::vector<std::pair<std::string, std::string>> querySchemas_;
    bool saveToCache_ = false;
};

} // namespace Morvane::Sky::Satellites
