#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface::NewsFeed {

// The news list: one row per shown item with its picture, title, local date
// and a dot while unread. A tap marks the item read and selects it. Main thread.
class NewsFeedList : public ListControl {
public:
    static constexpr float kRowHeight = 84;

    Event<Service::NewsFeed::NewsFeedItemPtr> SelectItem;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;

    void Init(Service::NewsFeed::INewsFeedProvider* provider);
    void OnDestroy() override;
    void OnLayout() override;
    // Replaces the shown items; the rows are made again at the next layout.
    void SetState(std::vector<Service::NewsFeed::NewsFeedItemPtr> items);
    const std::vector<Service::NewsFeed::NewsFeedItemPtr>& Items() const { return _newsFeedItems; }
    // Every row on screen shows its dot exactly while its item is unread.
    void UpdateDots();

    int ItemCount(int) override { return static_cast<int>(_newsFeedItems.size()); }
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int, int) override { return kRowHeight; }

private:
    void OnListItemClicked(ListItem* row, const Service::NewsFeed::NewsFeedItemPtr& item);

    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    std::vector<Service::NewsFeed::NewsFeedItemPtr> _newsFeedItems;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int countId_ = 0;
    int shownCount_ = -1;
};

} // namespace Morvane::Interface::NewsFeed
