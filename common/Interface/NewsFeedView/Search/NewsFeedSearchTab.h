#pragma once
#include <memory>

#include "common/Interface/Search/SearchTab.h"

namespace Morvane::Interface::NewsFeed {

class NewsFeedSearchProvider;

// The tab of all news, in the news list's order; reloaded after every update.
class NewsFeedSearchTab : public SearchTab {
public:
    explicit NewsFeedSearchTab(NewsFeedSearchProvider& provider);
    ~NewsFeedSearchTab() override;
    bool LoadImpl() override;
    void LoadMain();

private:
    NewsFeedSearchProvider& provider_;
    std::shared_ptr<SearchSection> section_;
    int subscription_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
