#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Utils.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"

namespace Morvane::Noctilo::ContentFeeds {

// The client side of a paged content list of the maker's API (quizzes,
// infographics): one page or one item per request, the first page of the list
// kept per language in a JSON file of the cache folder so the list can be
// shown offline, and the ids the user has seen in a file of their own. Traits
// name the operations, files and log lines:
//   Item (Id(), Date(), Cursor; FromEdge(edge) throws std::exception),
//   kName, kCachePrefix, kReadIdsFileName, kListQuery, kListTag, kSingleQuery,
//   kSingleTag, ListDocument(), SingleDocument(), kNullJsonIsError.
// Main thread; completions come back on it and never after the service is gone.
template <class Traits>
class ContentFeedService {
public:
    using Item = typename Traits::Item;
    using ItemPtr = std::shared_ptr<const Item>;
    using Items = std::vector<ItemPtr>;
    using LoadCompletionHandler = std::function<void(const std::optional<Items>& items, bool markAsRead)>;
    using Status = Service::Core::GraphQL::QueryRequest::Status;
    using Answer = std::function<void(Status status, const Json* node)>;

    explicit ContentFeedService(Service::Core::IBaseServiceStates* states) : states_(states) {}
    ~ContentFeedService() { *alive_ = false; }
    ContentFeedService(const ContentFeedService&) = delete;
    ContentFeedService& operator=(const ContentFeedService&) = delete;

    // Raised while a page that reaches the end of the list is parsed.
    Event<> NoMoreItems;

    bool IsUpdating() const { return updating_; }
    const std::optional<Items>& FeedItems() const { return items_; }
    void ReadCache() { items_ = ParseCacheFile(); }

    // The states' language, "_" written as "-".
    std::string LanguageCode() const {
        std::string code = states_ ? states_->Language() : std::string();
        for (char& c : code)
            if (c == '_') c = '-';
        return code;
    }
    // None when the language code could lead out of the cache folder.
    std::optional<std::string> CachePath() const {
        return Paths::SafeJoin(Paths::TemporaryCachePath(),
                               std::string(Traits::kCachePrefix) + LanguageCode() + ".json");
    }
    std::string ReadIdsPath() const { return Paths::TemporaryCachePath() + "/" + Traits::kReadIdsFileName; }

    std::set<std::string> LoadReadItemIDs() const {
        std::set<std::string> ids;
        try {
            std::istringstream lines(Utils::ReadAllText(ReadIdsPath()));
            for (std::string line; std::getline(lines, line);) {
                while (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty()) ids.insert(line);
            }
        } catch (const std::exception& e) {
            Engine::Debug::Log(Prefix("LoadReadItemIDs: can't load ReadItemIDs: ") + e.what());
            return {};
        }
        return ids;
    }

    void SaveReadItemIDs(const std::set<std::string>& ids) const {
        std::string text;
        // An id is one line of the file: one that would not read back the same is left out.
        for (const auto& id : ids)
            if (!id.empty() && id.find('\n') == std::string::npos && id.back() != '\r') text += id + "\n";
        try {
            Utils::WriteAllText(ReadIdsPath(), text);
        } catch (const std::exception& e) {
            Engine::Debug::Log(Prefix("SaveReadItemIDs: can't save ReadItemIDs: ") + e.what());
        }
    }

    void Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
              LoadCompletionHandler completion) {
        updating_ = true;
        Json variables = {
            {"first", count}, {"after", cursorAfter}, {"before", cursorBefore}, {"langCode", LanguageCode()}};
        Post(Traits::kListQuery, Traits::ListDocument(), Traits::kListTag, std::move(variables),
             [this, save, completion](Status status, const Json* node) { ListAnswer(status, node, save, completion); });
    }

    void LoadSingle(const std::string& id, LoadCompletionHandler completion) {
        updating_ = true;
        Post(Traits::kSingleQuery, Traits::SingleDocument(), Traits::kSingleTag,
             Json{{"id", id}, {"langCode", LanguageCode()}},
             [this, completion](Status status, const Json* node) { SingleAnswer(status, node, completion); });
    }

    // Sends one operation with its one tag; the answer is dropped once the service is gone.
    void Post(const char* name, const std::string& document, const std::string& tag, Json variables, Answer answer) {
        std::weak_ptr<bool> alive = alive_;
        auto request = std::make_shared<Service::Core::GraphQL::QueryRequest>(
            name, Service::Core::RequestType::Main, document,
            [alive, answer](const std::string&, Status status, const Json* node) {
                if (alive.expired()) return;
                answer(status, node);
            });
        request->Tags = {tag};
        Service::Core::GraphQL::QueryPool::Post(request, variables, states_, false);
    }

    // A list page ({totalCount, offset, edges}): the readable items in order,
    // none when there is no page or no edge list.
    std::optional<Items> ParseData(const Json* node) {
        if (!node || node->is_null()) {
            const std::string line = Prefix("ParseData: json: null");
            if (Traits::kNullJsonIsError) Engine::Debug::LogError(line);
            else Engine::Debug::Log(line);
            return std::nullopt;
        }
        const Json* edges = node->is_object() && node->contains("edges") ? &(*node)["edges"] : nullptr;
        if (!edges || !edges->is_array()) {
            Engine::Debug::LogError(Prefix("ParseData: edges: null"));
            return std::nullopt;
        }
        const std::int64_t total = Number(*node, "totalCount"), offset = Number(*node, "offset");
        if (static_cast<std::int64_t>(edges->size()) + offset >= total) NoMoreItems.Raise();
        Items items;
        try {
            for (const Json& edge : *edges) {
                try {
                    items.push_back(std::make_shared<const Item>(Traits::FromEdge(edge)));
                } catch (const std::exception& e) {
                    Engine::Debug::LogError(Prefix("ParseItemData: ") + e.what());
                }
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError(Prefix("ParseData: ") + e.what());
        }
        return items;
    }

    std::string Prefix(const std::string& rest) const { return std::string(Traits::kName) + "." + rest; }

private:
    static std::int64_t Number(const Json& node, const char* key) {
        auto it = node.find(key);
        if (it == node.end() || !it->is_number()) return 0;
        // Bounded, so the edge count can be added without overflow.
        constexpr double kLimit = 1e15;
        const double value = it->template get<double>();
        if (!(value > -kLimit)) return static_cast<std::int64_t>(-kLimit);
        if (!(value < kLimit)) return static_cast<std::int64_t>(kLimit);
        return JsonHelper::GetLong(*it).value_or(static_cast<std::int64_t>(value));
    }

    std::optional<Json> ReadCacheTree() const {
        auto path = CachePath();
        if (!path) return std::nullopt;
        auto text = Utils::ReadAllTextSafe(*path);
        if (!text) return std::nullopt;
        return Engine::JsonReader::Parse<Json>(*text, *path);
    }

    std::optional<Items> ParseCacheFile() {
        auto tree = ReadCacheTree();
        return ParseData(tree ? &*tree : nullptr);
    }

    void ListAnswer(Status status, const Json* node, bool save, const LoadCompletionHandler& completion) {
        updating_ = false;
        if (status != Status::Complete) {
            Engine::Debug::LogError(Prefix("Request: request status: ") + Service::Core::GraphQL::StatusName(status));
            items_ = ParseCacheFile();
            if (completion) completion(items_, false);
            return;
        }
        const auto cached = ReadCacheTree();
        if (save && node && !node->is_null()) {
            const std::string text = node->dump();
            if (!cached || cached->dump() != text) {
                auto path = CachePath();
                try {
                    if (!path) throw std::runtime_error("no file for language " + LanguageCode());
                    Utils::WriteAllText(*path, text);
                } catch (const std::exception& e) {
                    Engine::Debug::LogError(Prefix("SaveNewsFeedFile: can't save news feed: ") + e.what());
                }
            }
        }
        items_ = ParseData(node);
        if (completion) completion(items_, !cached || !save);
    }

    void SingleAnswer(Status status, const Json* node, const LoadCompletionHandler& completion) {
        updating_ = false;
        if (status != Status::Complete) {
            if (completion) completion(std::nullopt, false);
            return;
        }
        Items items;
        try {
            Json edge = Json::object();
            edge["node"] = node ? *node : Json();
            try {
                items.push_back(std::make_shared<const Item>(Traits::FromEdge(edge)));
            } catch (const std::exception& e) {
                Engine::Debug::LogError(Prefix("ParseItemData: ") + e.what());
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError(Prefix("RequestSingle: can't parse: ") + e.what());
            return;
        }
        if (completion) completion(items, true);
    }

    Service::Core::IBaseServiceStates* states_;
    bool updating_ = false;
    std::optional<Items> items_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo::ContentFeeds
