#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Quizzes/Provider/ContentFeedService.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IUpdateManager.h"

namespace Morvane::Noctilo::ContentFeeds {

// The app-wide list of a content feed: items newest first, then a
// placeholder standing for more on the server until the server says there is
// none, with the user's read marks. It merges what its service delivers and
// refreshes on the life-cycle timer's day change. Traits add to the service's:
//   kDailyRefreshNeedsLoad (refresh only after a first load).
// Main thread; events are raised from within the service's completions.
template <class Traits>
class ContentFeedList {
public:
    using Service = ContentFeedService<Traits>;
    using Item = typename Service::Item;
    using ItemPtr = typename Service::ItemPtr;
    using Items = typename Service::Items;

    static constexpr int kPageSize = 20;

    // countChanged runs wherever the number of unread items may have changed.
    ContentFeedList(Service& service, std::function<void()> countChanged)
        : service_(service), countChanged_(std::move(countChanged)) {}
    ~ContentFeedList() {
        if (noMoreId_) service_.NoMoreItems.Unsubscribe(noMoreId_);
        if (updates_ && ServiceInitializer::Instance<Morvane::Service::IUpdateManager>() == updates_)
            updates_->Unsubscribe(Morvane::Service::UpdateEvent::DayPassed, dayHandler_);
    }
    ContentFeedList(const ContentFeedList&) = delete;
    ContentFeedList& operator=(const ContentFeedList&) = delete;

    // The steps of the constructors of both feeds, in the order each needs.
    void FollowEndOfList() {
        noMoreId_ = service_.NoMoreItems.Subscribe([this] { DropPlaceholder(); });
    }
    void FollowDays(const std::string& name) {
        updates_ = ServiceInitializer::Instance<Morvane::Service::IUpdateManager>();
        if (!updates_) return;
        std::weak_ptr<bool> alive = alive_;
        dayHandler_ = Morvane::Service::RequestUpdateEventHandler::Named(this, name, [this, alive] {
            if (!alive.expired()) DayPassed();
        });
        updates_->Subscribe(Morvane::Service::UpdateEvent::DayPassed, dayHandler_);
    }
    void LoadReadIds() { readIds_ = service_.LoadReadItemIDs(); }

    Event<bool> ItemsLoaded;
    Event<bool> SingleItemLoaded;

    const Items& GetItems() const { return items_; }
    // Stable by date, newest first, so equal dates keep their given order.
    void SetItems(Items items) {
        std::stable_sort(items.begin(), items.end(),
                         [](const ItemPtr& a, const ItemPtr& b) { return a->Date() > b->Date(); });
        items_ = std::move(items);
    }
    const ItemPtr& Placeholder() const { return placeholder_; }
    bool IsPlaceholder(const ItemPtr& item) const { return item && item == placeholder_; }
    const std::set<std::string>& ReadIds() const { return readIds_; }

    ItemPtr Find(const std::string& id) const {
        for (const auto& item : items_)
            if (!IsPlaceholder(item) && item->Id() == id) return item;
        return nullptr;
    }

    void Load() {
        loaded_ = true;
        service_.Load(kPageSize, "", "", true, ListCompletion());
    }
    void RefreshItems(const std::string& cursor) { service_.Load(kPageSize, cursor, "", false, ListCompletion()); }
    void Load(const std::string& id, typename Service::LoadCompletionHandler completion) {
        loaded_ = true;
        service_.LoadSingle(id, std::move(completion));
    }
    void Load(const std::string& id) {
        loaded_ = true;
        service_.LoadSingle(id, [this](const std::optional<Items>& items, bool markAsRead) {
            Merge(items, markAsRead);
            // An item that could not be built is no success for whoever waits on it.
            SingleItemLoaded.Raise(items.has_value() && !items->empty());
        });
    }

    // Unread entries, never below zero, even while a page is being marked.
    int NewItemCount() const {
        const auto placeholder = std::count(items_.begin(), items_.end(), placeholder_);
        const auto count = static_cast<long long>(items_.size()) - static_cast<long long>(readIds_.size()) -
                           static_cast<long long>(placeholder);
        return static_cast<int>(std::max(0LL, count));
    }
    bool IsItemRead(const ItemPtr& item) const { return item && readIds_.count(item->Id()) > 0; }

    void MarkAsRead(const ItemPtr& item) {
        if (!item || IsPlaceholder(item) || item->Id().empty() || !readIds_.insert(item->Id()).second) return;
        service_.SaveReadItemIDs(readIds_);
        countChanged_();
    }
    void MarkAllAsRead() {
        for (const auto& item : items_)
            if (!IsPlaceholder(item)) readIds_.insert(item->Id());
        service_.SaveReadItemIDs(readIds_);
        countChanged_();
    }

    // Folds a delivered page into the list; false when nothing was delivered.
    bool Merge(const std::optional<Items>& delivered, bool markAsRead) {
        if (!delivered) {
            ItemsLoaded.Raise(false);
            return false;
        }
        // Marked together and saved once below with the rest of the merge.
        if (markAsRead) {
            bool added = false;
            for (const auto& item : *delivered)
                if (!item->Id().empty()) added |= readIds_.insert(item->Id()).second;
            if (added) countChanged_();
        }
        std::set<std::string> deliveredIds;
        for (const auto& item : *delivered) deliveredIds.insert(item->Id());
        Items merged;
        for (const auto& item : items_) {
            if (IsPlaceholder(item)) continue;
            // An item fetched alone gives way to its copy from the list.
            if (!item->Cursor && deliveredIds.count(item->Id())) continue;
            merged.push_back(item);
        }
        std::set<std::string> kept;
        for (const auto& item : merged) kept.insert(item->Id());
        for (const auto& item : *delivered)
            if (!kept.count(item->Id())) merged.push_back(item);
        if (placeholder_) merged.push_back(placeholder_);
        SetItems(std::move(merged));
        std::set<std::string> listed;
        for (const auto& item : items_)
            if (!IsPlaceholder(item)) listed.insert(item->Id());
        std::erase_if(readIds_, [&listed](const std::string& id) { return !listed.count(id); });
        service_.SaveReadItemIDs(readIds_);
        ItemsLoaded.Raise(true);
        countChanged_();
        return true;
    }

    void DayPassed() {
        if (!Traits::kDailyRefreshNeedsLoad || loaded_) Load();
    }

private:
    typename Service::LoadCompletionHandler ListCompletion() {
        return [this](const std::optional<Items>& items, bool markAsRead) { Merge(items, markAsRead); };
    }
    void DropPlaceholder() {
        if (!placeholder_) return;
        std::erase(items_, placeholder_);
        placeholder_ = nullptr;
    }

    Service& service_;
    std::function<void()> countChanged_;
    Items items_;
    ItemPtr placeholder_ = std::make_shared<const Item>();
    std::set<std::string> readIds_;
    bool loaded_ = false;
    int noMoreId_ = 0;
    Morvane::Service::IUpdateManager* updates_ = nullptr;
    Morvane::Service::RequestUpdateEventHandler dayHandler_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo::ContentFeeds
