/*
 * Shows the news in one section, refilled from the provider on loading and on each update event.
 */
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchTab.h"

#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"

namespace Morvane::Interface::NewsFeed {

NewsFeedSearchTab::NewsFeedSearchTab(NewsFeedSearchProvider& provider)
    : SearchTab("NEWS_SEARCH", true), provider_(provider), section_(AddSection()) {
    // This path does not go through LoadImpl, so it calls OnLoaded itself.
    subscription_ = provider_.NewsFeedSearchItemsUpdated.Add([this] {
        LoadMain();
        OnLoaded();
    });
}

// The handler holds a bare this, so it must not outlast the tab.
NewsFeedSearchTab::~NewsFeedSearchTab() { provider_.NewsFeedSearchItemsUpdated.Remove(subscription_); }

bool NewsFeedSearchTab::LoadImpl() {
    LoadMain();
    return true;
}

void NewsFeedSearchTab::LoadMain() {
    const auto items = provider_.NewsProvider().NewsFeedItems();
    // Leaves before Clear, so the section keeps its rows while there is no list.
    if (!items) return;
    section_->Clear();
    for (const auto& item : provider_.GetOrCreateItems(*items)) section_->AddItem(item);
}

} // namespace Morvane::Interface::NewsFeed
