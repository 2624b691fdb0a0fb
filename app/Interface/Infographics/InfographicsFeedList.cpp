/*
 * Shows a feed provider's items as rows of one fixed height and remembers the reader's place in
 * _state. Init subscribes to the provider: a successful load requests a rebuild at the next
 * OnLayout, while a changed count of new items just refreshes the dots on visible rows. CreateItem
 * builds either a feed row or the load-more row, and taps leave through OnSelectItem and
 * OnLoadMore. The provider is not owned here and must stay alive until Init is given another one
 * or null.
 */
#include "app/Interface/Infographics/InfographicsFeedList.h"

#include <algorithm>

#include "app/Quizzes/QuizFeed/FeedListRows.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Infographics {

namespace Rows = Quizzes::FeedListRows;

void InfographicsFeedList::Init(InfographicsFeedProvider* feed) {
    // The old provider is released before the pointer changes, or its events would still reach
    // this list. OnDestroy relies on this by passing null.
    if (_feed) {
        _feed->ItemsLoaded.Unsubscribe(loadedId_);
        _feed->NewItemsCountChanged.Unsubscribe(countId_);
    }
    _feed = feed;
    loadedId_ = countId_ = 0;
    if (feed) {
        loadedId_ = feed->ItemsLoaded.Subscribe([this](bool ok) {
            if (ok) _needLayout = true;
        });
        countId_ = feed->NewItemsCountChanged.Subscribe([this](int) { UpdateDots(); });
    }
    _needLayout = true;
}

void InfographicsFeedList::OnDestroy() {
    Init(nullptr);
    ListControl::OnDestroy();
}

void InfographicsFeedList::UpdateDots() {
    if (!_feed) return;
    const auto& items = _feed->Items();
    UpdateVisibleItems([this, &items](Control* row, Key key) {
        const auto index = static_cast<std::size_t>(key.second);
        // The items may have changed since the visible rows were built, so an index can lie past
        // the end until the next rebuild. The load-more row has no read state.
        if (index >= items.size() || items[index] == _feed->FindMoreInfographics()) return;
        if (auto* dot = Rows::Dot(row)) dot->SetActive(!_feed->IsItemRead(items[index]));
    });
}

void InfographicsFeedList::OnLayout() {
    const auto size = get_size(true);
    if (!_needLayout && size.x == _prevSize.x && size.y == _prevSize.y) {
        // With nothing to rebuild, each layout records the current position, which is what the
        // rebuild branch restores later.
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    } else {
        _prevSize = size;
        _needLayout = false;
        // The last rows scroll clear of the screen's bottom edge.
        maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(1e-6f, PixelScale());
        ResetContent();
        // A rebuild, a new size or a return to the screen keeps the reader where they were.
        ScrollToPos(_state ? _state->ScrollPositionFeedList : 0, false, false);
        // Stores the position the list actually has after the scroll, which may differ from the
        // one requested.
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    }
    ListControl::OnLayout();
}

int InfographicsFeedList::ItemCount(int) { return _feed ? static_cast<int>(_feed->Items().size()) : 0; }

float InfographicsFeedList::GetItemSpace(int, int) { return _itemHeight; }

// Searches from the end for the last item with both a cursor and an id, so loading continues after
// the furthest such item. The result is empty when none qualifies.
std::string InfographicsFeedList::LoadMoreCursor() const {
    if (!_feed) return "";
    const auto& items = _feed->Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Cursor && !(*it)->Id().empty()) return *(*it)->Cursor;
    return "";
}

Interface::Control* InfographicsFeedList::CreateItem(int, int index) {
    if (!_feed || index < 0 || index >= static_cast<int>(_feed->Items().size())) return nullptr;
    const auto& items = _feed->Items();
    const InfographicsFeedItemPtr item = items[static_cast<std::size_t>(index)];
    Interface::ListItem* row = nullptr;
    if (item == _feed->FindMoreInfographics()) {
        row = Rows::LoadMore(transform(),
                             [this](Interface::LoadMoreListItem* more) { OnLoadMore.Raise(more, LoadMoreCursor()); });
    } else {
        // The quiz row's look, with its score corners left empty.
        auto* node = Engine::Instantiate(Engine::Template::Load(Quizzes::QuizTemplates::QuizRowPath), transform());
        row = node ? node->GetComponent<Interface::ListItem>() : nullptr;
        const auto& info = item->Infographics;
        Rows::Dress(row, {info.Title.value_or(""), info.Date, !_feed->IsItemRead(item), info.PreviewImage,
                          _feed->MediaDataProvider(),
                          [this, item] {
                              // The provider is checked at the time of the call, since Init may
                              // have cleared or replaced it after the row was made. True is
                              // returned just when this call marks the item as read.
                              if (!_feed || _feed->IsItemRead(item)) return false;
                              _feed->MarkAsRead(item);
                              return true;
                          },
                          [this, item] { OnSelectItem.Raise(item); }});
    }
    if (!row) return nullptr;
    // With 10 items, index 9 is the last and is reported as such to Separate.
    Rows::Separate(row, _itemHeight, index + 1 == static_cast<int>(items.size()));
    Rows::Finish(row, forcedScale);
    return row;
}

} // namespace Morvane::Noctilo::Infographics
