/*
 * Builds one GraphQL query from one or more parts, posts it and turns each part's answer into
 * satellites or categories for that part's completion handler. The builder methods each store a
 * handler, a query text and variables; Post joins them and Dispatch routes every answer by its tag
 * to a parser. Parsers merge the raw records into the data provider, convert them to sky objects
 * and, if asked, save the raw JSON. Local feeds those saved files through the same parsers, so
 * cached and fetched answers take one path.
 */
#include "sky/Objects/Satellites/Request.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/Text/DotNetFormat.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Time/Clock.h"
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Satellites/QueryDetails.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky::Satellites {

namespace fs = std::filesystem;
using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;

namespace {

// Each name serves as the part's key, as its answer tag and as the comparison in Dispatch, and
// equals the root field in the matching QueryDetails text. Change them together, or the answer
// finds no parser.
constexpr const char* kSatellite = "satellite";
constexpr const char* kSatellites = "satellites";
constexpr const char* kSatelliteCategory = "satelliteCategory";
constexpr const char* kSearchSatellite = "searchSatellite";
constexpr const char* kVisibleSatellites = "visibleSatellites";
constexpr const char* kMasterCategories = "satelliteMasterCategories";
constexpr std::int64_t kDayMs = 86400000;

// Takes null and non-objects and returns null for them, so lookups chain without checks between
// the steps. A key that is present with a JSON null still gives a pointer, to that null.
const Json* Member(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it != node->end() ? &*it : nullptr;
}

// A value of another type reads as missing: an id sent as the number 5 gives nullopt, not "5".
std::optional<std::string> Text(const Json* node, const char* key) {
    const Json* v = Member(node, key);
    return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

std::optional<std::string> ContentName(const Json& node) { return Text(Member(&node, "content"), "name"); }

// What an error line says of an answer: its kind and where it sits, never its content.
std::string Described(const Json* node, const std::string& path) {
    return std::string(node ? Engine::JsonReader::Kind(*node) : "null") + " at " + path;
}

// Throws when the file can't be opened or parsed and never returns an empty optional, so the
// caller may dereference the result directly.
std::optional<Json> ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("can't open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto node = Engine::JsonReader::Parse<Json>(text.str(), path.string(), &error);
    if (!node) throw std::runtime_error(error);
    return node;
}

} // namespace

Request::Request(Service::Core::IBaseServiceStates* states, std::shared_ptr<SolarObject> parentObject,
                 SkyObjectsDataProvider* provider)
    : states_(states), parentObject_(std::move(parentObject)),
      provider_(provider ? provider : ServiceInitializer::Instance<SkyObjectsDataProvider>()) {}

// --- building

void Request::AddPart(const char* name, const std::string& text) {
    // Calling the same builder twice replaces the part in place, so a field appears once in the
    // document and the first call's position is kept.
    for (auto& part : querySchemas_)
        if (part.first == name) {
            part.second = text;
            return;
        }
    querySchemas_.emplace_back(name, text);
}

// All parts share one set of variables. Parts that use the same name, such as the language code,
// share its value, and the last call wins.
void Request::SetVariable(const char* name, Json value) { queryData_[name] = std::move(value); }

std::optional<std::string> Request::TextVariable(const char* name) const { return Text(&queryData_, name); }

// Ids go out as text of at least five digits: 5 becomes "00005", while 25544 and longer ids stay
// as they are.
std::string Request::PadId(std::int32_t id) {
    std::string text = std::to_string(id);
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    return text;
}

Request& Request::Satellite(std::int32_t id, SatelliteLoadedCompletionHandler completion) {
    satelliteLoadedCompletion_ = std::move(completion);
    AddPart(kSatellite, QueryDetails::Satellite());
    SetVariable(IdParam, PadId(id));
    return *this;
}

Request& Request::Satellites(const std::vector<std::int32_t>& ids, SatellitesLoadedCompletionHandler completion) {
    satellitesLoadedCompletion_ = std::move(completion);
    AddPart(kSatellites, QueryDetails::Satellites());
    Json list = Json::array();
    for (auto id : ids) list.push_back(PadId(id));
    SetVariable(IdsParam, std::move(list));
    return *this;
}

Request& Request::CategorySatellites(const std::string& categoryId, CategoryLoadedCompletionHandler completion) {
    return CategorySatellites(categoryId, std::nullopt, std::move(completion));
}

Request& Request::CategorySatellites(const std::string& categoryId, const std::optional<std::string>& cursor,
                                     CategoryLoadedCompletionHandler completion) {
    categoryLoadedCompletion_ = std::move(completion);
    AddPart(kSatelliteCategory, QueryDetails::SatelliteCategory());
    SetVariable(LangCodeParam, states_ ? states_->Language() : std::string());
    SetVariable(CategoryIdParam, categoryId);
    // An absent or empty cursor is sent as null, which asks for the first page. Dispatch later
    // reads this variable back to tell a first page from a later one.
    SetVariable(SatelliteInCategoryAfterParam, cursor && !cursor->empty() ? Json(*cursor) : Json());
    return *this;
}

Request& Request::Search(const std::string& key, const std::optional<std::string>& bookmark,
                         SearchEndedCompletionHandler completion) {
    searchEndedCompletion_ = std::move(completion);
    AddPart(kSearchSatellite, QueryDetails::SearchSatellite());
    SetVariable(SearchKeyParam, key);
    SetVariable(SearchBookmarkParam, bookmark && !bookmark->empty() ? Json(*bookmark) : Json());
    return *this;
}

Request& Request::VisibleSatellites(const std::string& h3Hash, std::int32_t magnitude, std::int32_t limit,
                                    SatellitesLoadedCompletionHandler completion) {
    visibleSatellitesLoadedCompletion_ = std::move(completion);
    AddPart(kVisibleSatellites, QueryDetails::VisibleSatellites());
    SetVariable(H3HashParam, h3Hash);
    SetVariable(MagnitudeParam, magnitude);
    SetVariable(LimitParam, limit);
    return *this;
}

// Takes no arguments beyond the language; the answer is the tree of master categories with the
// sub-categories below them.
Request& Request::Categories(CategoriesLoadedCompletionHandler completion) {
    categoriesLoadedCompletion_ = std::move(completion);
    AddPart(kMasterCategories, QueryDetails::SatelliteMasterCategories());
    SetVariable(LangCodeParam, states_ ? states_->Language() : std::string());
    return *this;
}

// A new variable needs an entry here. Without one the lookup throws, and the exception leaves
// through Schema and Post before anything is sent.
std::string Request::ParamToType(const std::string& name) {
    static const std::map<std::string, std::string> types{
        {LangCodeParam, "LangCode"},
        {IdParam, "SatelliteID!"},
        {IdsParam, "[SatelliteID!]!"},
        {SearchKeyParam, "String!"},
        {SearchBookmarkParam, "String"},
        {CategoryIdParam, "SatelliteCategoryID!"},
        {SatelliteInCategoryAfterParam, "SatelliteCursor"},
        {H3HashParam, "H3Hash!"},
        {MagnitudeParam, "Float"},
        {LimitParam, "Int"},
    };
    auto it = types.find(name);
    if (it == types.end()) throw std::out_of_range("Key param doesn't exist: " + name);
    return it->second;
}

// Joins the part names in the order they were added: satellite and searchSatellite give
// "satellitesearchSatellite".
std::string Request::QueryRequestName() const {
    std::string name;
    for (const auto& part : querySchemas_) name += part.first;
    return name;
}

std::string Request::Schema() const {
    std::string variables;
    for (const auto& [name, value] : queryData_.items()) variables += "$" + name + ": " + ParamToType(name) + ", ";
    // Cuts the ", " left by the last variable. The check matters because subtracting 2 from a size
    // of 0 would wrap to a huge value.
    if (!variables.empty()) variables.resize(variables.size() - 2);
    std::string document = "query " + QueryRequestName() + "(" + variables + ") { ";
    for (const auto& part : querySchemas_) document += QueryDetails::WithSatelliteData(part.second) + "\n";
    return document + " }";
}

// --- posting and dispatch

void Request::Post(bool saveToCache) {
    // Kept in a member because the parsers read it only when the answer arrives.
    saveToCache_ = saveToCache;
    // The answer handler holds this pointer, so the request outlives a caller that drops its own
    // reference. The request must therefore already be owned by a shared_ptr; otherwise
    // shared_from_this throws.
    auto self = shared_from_this();
    auto request = std::make_shared<QueryRequest>(
        QueryRequestName(), Service::Core::RequestType::Main, Schema(),
        [self](const std::string& tag, Status status, const Json* node) { self->Dispatch(tag, status, node); });
    // The tags become exactly the part names, one for each root field, which is what Dispatch
    // compares against.
    request->Tags.clear();
    for (const auto& part : querySchemas_) request->Tags.push_back(part.first);
    QueryPool::Post(request, queryData_, states_, false);
}

// The category id, cursor and search key come from the request's own variables, not from the
// answer, so they are known even when the request failed. A null cursor reads back as nullopt. An
// unknown tag is ignored.
void Request::Dispatch(const std::string& tag, Status status, const Json* node) {
    if (tag == kSatellite) ParseSatelliteResponse(status, node);
    else if (tag == kSatellites)
        ParseSatellitesResponse(status, node, satellitesLoadedCompletion_, Directory() / ListFileName);
    else if (tag == kSatelliteCategory)
        ParseCategoryResponse(status, node, TextVariable(CategoryIdParam).value_or(""),
                              TextVariable(SatelliteInCategoryAfterParam));
    else if (tag == kSearchSatellite) ParseSearchResponse(status, node, TextVariable(SearchKeyParam));
    else if (tag == kMasterCategories) ParseCategoriesResponse(status, node);
    else if (tag == kVisibleSatellites)
        ParseSatellitesResponse(status, node, visibleSatellitesLoadedCompletion_, Directory() / VisibleFileName);
}

// --- records and satellites

Data::SkyObjectPtr Request::ParseSatelliteData(const Json* node) const {
    auto record = SkyObjectsDataDownloader::ParseSkyObject(node);
    // The parser can yield other kinds of sky object; only satellite records pass.
    return std::dynamic_pointer_cast<Data::Satellite>(record) ? record : nullptr;
}

// Unusable elements are skipped, so the result may be shorter than the list. Callers that report
// rejects compare the sizes themselves.
std::vector<Data::SkyObjectPtr> Request::ParseSatellitesData(const Json* node) const {
    std::vector<Data::SkyObjectPtr> records;
    if (!node || !node->is_array()) return records;
    for (const auto& element : *node)
        if (auto record = ParseSatelliteData(&element)) records.push_back(std::move(record));
    return records;
}

Request::Satellites_t Request::Convert(const std::vector<Data::SkyObjectPtr>& records) const {
    Satellites_t satellites;
    for (const auto& record : records)
        if (auto s = Sky::Satellite::Create(std::dynamic_pointer_cast<Data::Satellite>(record), parentObject_))
            satellites.push_back(std::move(s));
    return satellites;
}

void Request::Merge(const std::vector<Data::SkyObjectPtr>& records) const {
    if (provider_ && !records.empty()) provider_->Merge(&records);
}

// --- parsers

void Request::ParseSatelliteResponse(Status status, const Json* node) {
    // Without a handler the answer is dropped whole: nothing is parsed, merged or saved. The other
    // parsers begin with the same rule.
    if (!satelliteLoadedCompletion_) return;
    if (status != Status::Complete) {
        satelliteLoadedCompletion_(nullptr);
        return;
    }
    auto record = ParseSatelliteData(node);
    if (!record) {
        satelliteLoadedCompletion_(nullptr);
        return;
    }
    Merge({record});
    auto satellites = Convert({record});
    // Null covers each kind of failure: an unfinished status, an unusable record or a failed
    // conversion. A single satellite is not written to the cache.
    satelliteLoadedCompletion_(satellites.empty() ? nullptr : satellites.front());
}

void Request::ParseSatellitesResponse(Status status, const Json* node,
                                      const SatellitesLoadedCompletionHandler& completion, const fs::path& file) {
    if (!completion) return;
    if (status != Status::Complete || !node || !node->is_array()) {
        // nullopt means the request failed or the answer was no list; a list without usable
        // satellites gives an empty vector instead.
        completion(std::nullopt);
        return;
    }
    const auto records = ParseSatellitesData(node);
    Merge(records);
    auto satellites = Convert(records);
    // Saves the answer as received, rejected elements included, so that reading it back runs the
    // same checks again.
    if (saveToCache_) Save(*node, file, "SaveSatellites");
    completion(std::move(satellites));
}

void Request::ParseCategoryResponse(Status status, const Json* node, const std::string& categoryId,
                                    const std::optional<std::string>& cursor) {
    if (!categoryLoadedCompletion_) return;
    // A failure hands back a bare category that carries only the id. Its total stays at -1, so it
    // does not pass for a loaded one.
    auto failed = [&] { categoryLoadedCompletion_(std::make_shared<Category>(categoryId), {}); };
    if (status != Status::Complete) return failed();
    try {
        const Json* edges = Member(Member(node, "satellites"), "edges");
        if (!edges || !edges->is_array()) throw std::runtime_error("no edges");
        const auto name = ContentName(*node);
        // A page without edges gives a total of 0 and no rejects, so the category counts as loaded
        // while empty. Nothing is saved for it.
        if (edges->empty()) {
            categoryLoadedCompletion_(std::make_shared<Category>(categoryId, name, 0, 0), {});
            return;
        }
        std::vector<Data::SkyObjectPtr> records;
        std::optional<std::string> lastCursor;
        for (const auto& edge : *edges) {
            if (auto record = ParseSatelliteData(Member(&edge, "node"))) records.push_back(std::move(record));
            // The cursor is taken even from an edge whose satellite was unusable, so the next page
            // starts behind everything seen here and bad records at the end are not fetched again.
            if (auto c = Text(&edge, "cursor")) lastCursor = c;
        }
        Merge(records);
        auto satellites = Convert(records);
        // The file is named by category alone, so a later page would overwrite the first; only the
        // first is kept.
        if (!cursor && saveToCache_) Save(*node, CategoryFilePath(categoryId), "SaveCategory");
        // Counts rejects from parsing and conversion together: 50 edges giving 48 satellites leave
        // 2. Category::IsLoaded subtracts them from the server's total, which includes them.
        const auto invalid = static_cast<std::int32_t>(edges->size() - satellites.size());
        auto category = std::make_shared<Category>(categoryId, name, TotalCount(*node), invalid, lastCursor);
        for (const auto& s : satellites) category->AddOrReplace(s);
        categoryLoadedCompletion_(category, std::move(satellites));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(
            Engine::DotNetFormat::Format("SatelliteRequest.ParseCategoryResponse: can't parse: {0} json: {1}", e.what(),
                                         Described(node, kSatelliteCategory)));
        failed();
    }
}

// The key goes back with every outcome, so the receiver can tell which search an answer belongs
// to. A failure carries nullopt for the satellites; a search that found nothing carries an empty
// list.
void Request::ParseSearchResponse(Status status, const Json* node, const std::optional<std::string>& key) {
    if (!searchEndedCompletion_) return;
    if (status == Status::Complete) {
        try {
            const Json* list = Member(node, "satellites");
            if (!list || !list->is_array()) throw std::runtime_error("no satellites");
            const auto records = ParseSatellitesData(list);
            Merge(records);
            searchEndedCompletion_(key, Text(node, "bookmark"), Convert(records));
            return;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(
                Engine::DotNetFormat::Format("SatelliteRequest.ParseSearchResponse: can't parse: {0} json: {1}",
                                             e.what(), Described(node, kSearchSatellite)));
        }
    }
    searchEndedCompletion_(key, std::nullopt, std::nullopt);
}

void Request::ParseCategoriesResponse(Status status, const Json* node) {
    if (!categoriesLoadedCompletion_) return;
    if (status != Status::Complete) {
        categoriesLoadedCompletion_({});
        return;
    }
    try {
        if (!node || !node->is_array()) throw std::runtime_error("not a list");
        std::vector<Category::CategoryPtr> categories;
        // An entry that can't be read is left out and the others still arrive. The index goes into
        // the path, so the log tells which entry failed.
        for (std::size_t i = 0; i < node->size(); ++i)
            if (auto c = ParseCategory((*node)[i], std::string(kMasterCategories) + "[" + std::to_string(i) + "]"))
                categories.push_back(std::move(c));
        if (saveToCache_) Save(*node, Directory() / CategoriesFileName, "SaveCategories");
        categoriesLoadedCompletion_(std::move(categories));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(
            Engine::DotNetFormat::Format("SatelliteRequest.ParseCategoriesResponse: can't parse: {0} json: {1}",
                                         e.what(), Described(node, kMasterCategories)));
        categoriesLoadedCompletion_({});
    }
}

// Catches its own errors and returns null, so a broken sub-category costs only itself and not its
// parent. The path grows with the depth, as in "satelliteMasterCategories[0].categories[2]".
Category::CategoryPtr Request::ParseCategory(const Json& node, const std::string& path) {
    try {
        const auto id = Text(&node, "id");
        if (!id) throw std::runtime_error("no id");
        std::vector<Category::CategoryPtr> subCategories;
        std::int32_t listed = 0;
        if (const Json* list = Member(&node, "categories"); list && list->is_array()) {
            // Counts every listed entry, also those that are no objects, so that the difference
            // below covers all that were dropped: 5 listed and 4 built give 1.
            listed = static_cast<std::int32_t>(list->size());
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].is_object())
                    if (auto sub = ParseCategory((*list)[i], path + ".categories[" + std::to_string(i) + "]"))
                        subCategories.push_back(std::move(sub));
        }
        const auto invalid = listed - static_cast<std::int32_t>(subCategories.size());
        return std::make_shared<Category>(*id, ContentName(node), TotalCount(node), invalid, std::nullopt,
                                          std::move(subCategories));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(Engine::DotNetFormat::Format(
            "SatelliteRequest.ParseCategory: can't parse: {0} json: {1}", e.what(), Described(&node, path)));
        return nullptr;
    }
}

std::int32_t Request::TotalCount(const Json& node) {
    // Range-checked before narrowing: a count that is no count of ours reads as none.
    const Json* total = Member(Member(&node, "satellites"), "totalCount");
    // A missing, non-numeric or rejected total reads as 0.
    return total && total->is_number() ? JsonHelper::ParseCount(total).value_or(0) : 0;
}

// --- the cache

fs::path Request::Directory() { return fs::path(Paths::TemporaryCachePath()) / DirectoryName; }

// Turns an id into a file name one byte at a time, so no id can name another directory: "a/b"
// becomes "a%2Fb" and ".." becomes "%2E%2E". The percent sign is escaped as well, which keeps
// different ids from sharing a name.
fs::path Request::CategoryFilePath(const std::string& id) {
    static const char* kHex = "0123456789ABCDEF";
    std::string name;
    // Read as unsigned, since isalnum is undefined for negative values and the shift below has to
    // give an index from 0 to 15.
    for (unsigned char c : id) {
        if (std::isalnum(c) || c == '_' || c == '-') {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    // A lone percent sign can't come from any other id, because the loop always puts two hex
    // digits behind it.
    if (name.empty()) name = "%";
    return Directory() / name;
}

// Age is taken from the file's modification time. An empty path or a file that can't be examined
// counts as stale.
bool Request::IsSatelliteDataFresh(const fs::path& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const std::int64_t written = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    // The division drops the part day, so 47 hours count as 1 day. With a limit of 2 a file would
    // stay fresh until it is 48 hours old.
    const std::int64_t wholeDays = (Engine::Clock::UtcNowMs() - written) / kDayMs;
    return wholeDays < static_cast<std::int64_t>(Sky::Satellite::ValidTimeInterval);
}

// Failures are logged and go no further, so the parsers still deliver their results when the disk
// is full or read-only.
void Request::Save(const Json& node, const fs::path& path, const char* operation) const {
    try {
        fs::create_directories(path.parent_path());
        // Written aside and renamed, so a reader never meets half a file.
        const fs::path temporary = path.string() + ".part";
        {
            // The stream lives in its own block, so it is flushed and closed before the rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << node.dump();
            if (!out) throw std::runtime_error("write failed: " + temporary.string());
        }
        // Replaces an earlier file of that name. The temporary file sits in the same directory, so
        // the rename does not cross file systems.
        fs::rename(temporary, path);
    } catch (const std::exception& e) {
        std::string line = Engine::DotNetFormat::Format("SatelliteRequest.{0}: can't save: {1} data: {2}", operation,
                                                        e.what(), Engine::JsonReader::Kind(node));
        if (std::string(operation) == "SaveSatellites") line += ", path: " + path.string();
        Engine::Debug::LogError(line);
    }
}

// Answers from the cache before returning, for each handler that is set and has a fresh file. A
// stale or missing file causes no call at all, so callers can't count on an answer. The handlers
// stay set, and a later Post may call them a second time. Single satellites and searches have no
// cache file and are not served here.
void Request::Local() {
    // Reading the cache never writes it again: that would keep stale files fresh forever.
    const bool saving = saveToCache_;
    saveToCache_ = false;
    auto answer = [&](const fs::path& path, const char* failure, bool withPath, auto parse) {
        // Checked before reading, so a missing file is a quiet miss and not a logged error.
        if (!IsSatelliteDataFresh(path)) return;
        try {
            const auto node = ReadJson(path);
            parse(&*node);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string(failure) + e.what() + (withPath ? ", path: " + path.string() : ""));
        }
    };
    if (categoriesLoadedCompletion_)
        answer(Directory() / CategoriesFileName, "SatelliteRequest.LoadCategories: can't load: ", false,
               [&](const Json* n) { ParseCategoriesResponse(Status::Complete, n); });
    // The file always holds a first page, so it is parsed without a cursor.
    if (categoryLoadedCompletion_)
        if (const auto id = TextVariable(CategoryIdParam))
            answer(CategoryFilePath(*id), "SatelliteRequest.LoadCategory: can't load: ", false,
                   [&](const Json* n) { ParseCategoryResponse(Status::Complete, n, *id, std::nullopt); });
    // The empty path given to the parser is never used, because saving is off during the whole
    // read.
    if (satellitesLoadedCompletion_)
        answer(Directory() / ListFileName, "SatelliteRequest.LoadSatellites: can't load: ", true,
               [&](const Json* n) { ParseSatellitesResponse(Status::Complete, n, satellitesLoadedCompletion_, {}); });
    if (visibleSatellitesLoadedCompletion_)
        answer(Directory() / VisibleFileName, "SatelliteRequest.LoadSatellites: can't load: ", true,
               [&](const Json* n) {
                   ParseSatellitesResponse(Status::Complete, n, visibleSatellitesLoadedCompletion_, {});
               });
    // Exceptions derived from std::exception are caught inside answer, so a damaged cache file
    // still lets the setting be restored here.
    saveToCache_ = saving;
}

} // namespace Morvane::Sky::Satellites
