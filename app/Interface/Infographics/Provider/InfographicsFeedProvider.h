/*
 * Thin front over a ContentFeedList: calls go straight to the list, and the list's events come
 * back out through the three events here. The client in info_ supplies the service the list works
 * with. Neither exists before the constructor has run, and both belong to this object.
 */
#pragma once
#include <memory>

#include "app/Interface/Infographics/Provider/InfographicsInfoProvider.h"
#include "app/Quizzes/Provider/ContentFeedList.h"
#include "common/Services/Media/IMediaDataProvider.h"

namespace Morvane::Noctilo::Infographics {

// The infographics list the infographics panel makes once and keeps: empty
// until the first page arrives, refreshed every day. Main thread.
class InfographicsFeedProvider {
public:
    static constexpr int InfographicsCount = 20;

    explicit InfographicsFeedProvider(Service::Core::IBaseServiceStates* states);
    ~InfographicsFeedProvider();
    // The constructor's callbacks capture this, so the object has to stay at one address;
    // declaring these also rules out implicit moves.
    InfographicsFeedProvider(const InfographicsFeedProvider&) = delete;
    InfographicsFeedProvider& operator=(const InfographicsFeedProvider&) = delete;

    Event<bool> ItemsLoaded;
    Event<bool> SingleItemLoaded;
    // Carries NewItemCount() as read when the list reports the change.
    Event<int> NewItemsCountChanged;

    Service::Media::IMediaDataProvider* MediaDataProvider() const { return media_; }
    const InfographicsFeedItems& Items() const { return list_->GetItems(); }
    InfographicsFeedItemPtr FindMoreInfographics() const { return list_->Placeholder(); }
    void Load() { list_->Load(); }
    // The handler is moved on to the list and receives an optional list plus the markAsRead flag.
    void Load(const std::string& id, IInfographicsInfoProvider::LoadCompletionHandler completion) {
        list_->Load(id, std::move(completion));
    }
    void Load(const std::string& id) { list_->Load(id); }
    int NewItemCount() const { return list_->NewItemCount(); }
    void MarkAsRead(const InfographicsFeedItemPtr& item) { list_->MarkAsRead(item); }
    void MarkAllAsRead() { list_->MarkAllAsRead(); }
    bool IsItemRead(const InfographicsFeedItemPtr& item) const { return list_->IsItemRead(item); }
    void RefreshItems(const std::string& cursor) { list_->RefreshItems(cursor); }
    // The daily refresh, as the life-cycle timer runs it.
    void DayPassed() { list_->DayPassed(); }

private:
    // Borrowed from ServiceInitializer and not deleted here.
    Service::Media::IMediaDataProvider* media_ = nullptr;
    // Declared before list_, so that it also outlives the list under default member destruction.
    std::unique_ptr<InfographicsInfoProvider> info_;
    std::unique_ptr<ContentFeeds::ContentFeedList<InfographicsFeedTraits>> list_;
};

} // namespace Morvane::Noctilo::Infographics
