/*
 * Runs the news list page by joining three things: the feed provider, the search provider and the
 * controls on the page. Awake wires the controls and the feed events, while Init separately
 * attaches the search provider, whose tabs supply what the list shows. The typed text picks the
 * tab, and ResetList copies that tab's news into the list. Feed events refresh only the read
 * marks, the wait wheel and the error message. OnDestroy drops the feed and search subscriptions.
 */
#include "common/Interface/NewsFeedView/NewsFeedControl.h"

#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchItem.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchTab.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Localization/Localization.h"
#include "common/Localization/StringList.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface::NewsFeed {

void NewsFeedControl::Awake() {
    Control::Awake();
    if (!_newsFeedProvider) _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    // A non-zero id means the events are already subscribed, so a repeated Awake does not add them
    // twice.
    if (_newsFeedProvider && !countId_) {
        countId_ = _newsFeedProvider->NewItemCountChanged.Subscribe([this] { UpdateReadMark(); });
        stateId_ = _newsFeedProvider->NewsFeedLoadStateChanged.Subscribe([this] { UpdateWaitWheelAndErrorMessage(); });
    }
    if (_backButton) {
        _backButton->OnButtonClick.Subscribe([this](Button*) {
            NewsFeedTemplates::PlayClick();
            Close.Raise();
        });
    }
    if (_title) _title->Text(Localization::Localize("COMMON_NEWSFEED", "common"));
    if (_markReadButton) {
        _markReadButton->OnButtonClick.Subscribe([this](Button*) {
            NewsFeedTemplates::PlayClick();
            Metrics::Analytics::LogEvent("NewsFeed", "MarkAllAsRead", Metrics::AnalyticsParameters{});
            if (_newsFeedProvider) _newsFeedProvider->MarkAllAsRead();
        });
    }
    // The subscription reports later changes only, so the present count has to be applied once
    // here.
    UpdateReadMark();
    if (_editText) {
        _editText->OnTextChanged.Subscribe([this](EditText*, const std::string& text) { OnTextChanged(text); });
        _editText->SetText("");
        // A text equal to its key means a missing entry, unless the table holds it (English "Search" does).
        const std::string placeholder = Localization::Localize("Search");
        const auto table = Localization::GetTranslations(Localization::defaultTable);
        // A result such as "Suche" differs from the key and is used without asking the table.
        // "Search" is kept only if the table has that entry; otherwise the placeholder stays
        // empty.
        const bool known = placeholder != "Search" || (table && table->Contains("Search"));
        _editText->SetPlaceHolderText(known ? placeholder : std::string());
    }
    if (_list) {
        _list->SelectItem.Subscribe([this](const Service::NewsFeed::NewsFeedItemPtr& item) {
            // The edit box gives up focus before the selection is passed on to subscribers.
            TurnKeyboard(false);
            SelectItem.Raise(item);
        });
        _list->Init(_newsFeedProvider);
    }
    if (_errorMessage) _errorMessage->Text(Localization::Localize("NEWS_REQUEST_ERROR"));
    UpdateWaitWheelAndErrorMessage();
}

// The subscribed callbacks capture `this`, so they must be removed before the control goes away.
void NewsFeedControl::OnDestroy() {
    if (_newsFeedProvider) {
        _newsFeedProvider->NewItemCountChanged.Unsubscribe(countId_);
        _newsFeedProvider->NewsFeedLoadStateChanged.Unsubscribe(stateId_);
    }
    countId_ = stateId_ = 0;
    DetachSearch();
    Control::OnDestroy();
}

// Each id is handed back to the event it came from, so this has to run while the provider pointer
// is still set. With no provider it just zeroes the ids.
void NewsFeedControl::DetachSearch() {
    if (_newsFeedSearchProvider) {
        if (_newsFeedSearchProvider->MainTab) _newsFeedSearchProvider->MainTab->Loaded.Remove(mainLoadedId_);
        if (_newsFeedSearchProvider->SearchResults())
            _newsFeedSearchProvider->SearchResults()->Loaded.Remove(resultsLoadedId_);
        _newsFeedSearchProvider->NewsFeedSearchItemsUpdated.Remove(searchUpdatedId_);
    }
    _newsFeedSearchProvider = nullptr;
    mainLoadedId_ = resultsLoadedId_ = searchUpdatedId_ = 0;
}

void NewsFeedControl::Init(NewsFeedSearchProvider* searchProvider) {
    // The first non-null provider wins. A null call returns before `_init` is set, so a later call
    // can still attach one.
    if (_init || !searchProvider) return;
    _init = true;
    _newsFeedSearchProvider = searchProvider;
    if (searchProvider->MainTab) mainLoadedId_ = searchProvider->MainTab->Loaded.Add([this] { ResetList(); });
    if (searchProvider->SearchResults())
        resultsLoadedId_ = searchProvider->SearchResults()->Loaded.Add([this] { ResetList(); });
    // This only refreshes the search results; rebuilding the list is left to the Loaded handlers
    // above.
    searchUpdatedId_ = searchProvider->NewsFeedSearchItemsUpdated.Add([this] {
        if (auto results = _newsFeedSearchProvider->SearchResults()) results->UpdateResults();
    });
}

// Empty text gives the main tab, and even one typed character gives the search results. Null
// without a search provider.
std::shared_ptr<SearchTab> NewsFeedControl::CurrentTab() const {
    if (!_newsFeedSearchProvider) return nullptr;
    if (searchText_.empty()) return _newsFeedSearchProvider->MainTab;
    return _newsFeedSearchProvider->SearchResults();
}

void NewsFeedControl::OnTextChanged(const std::string& text) {
    // Stored before ResetList, which reads it through CurrentTab to choose the tab.
    searchText_ = text;
    if (_newsFeedSearchProvider && _newsFeedSearchProvider->SearchResults())
        _newsFeedSearchProvider->SearchResults()->SearchText(Engine::Utf16::FromUtf8(text));
    ResetList();
}

// Keeps the tab's order and skips entries that are not news or hold no item. Without a tab the
// list is given an empty set, which clears it.
void NewsFeedControl::ResetList() {
    if (!_list) return;
    std::vector<Service::NewsFeed::NewsFeedItemPtr> items;
    if (auto tab = CurrentTab()) {
        for (const auto& searchItem : tab->Items())
            if (auto* news = dynamic_cast<NewsFeedSearchItem*>(searchItem.get()); news && news->NewsFeedItem)
                items.push_back(news->NewsFeedItem);
    }
    _list->SetState(std::move(items));
}

void NewsFeedControl::SetState() {
    ResetList();
    UpdateReadMark();
    UpdateWaitWheelAndErrorMessage();
    SetVisibilityEditText(true);
}

void NewsFeedControl::UpdateReadMark() {
    if (_markReadButton)
        _markReadButton->sceneObject()->SetActive(_newsFeedProvider && _newsFeedProvider->NewItemCount() > 0);
    if (_list) _list->UpdateDots();
}

// Judges the whole feed, not the search results, so a search without matches does not bring up the
// error. Empty and updating shows the wheel, empty and idle shows the message, and a feed with
// items hides both even during an update. A missing item list counts as empty.
void NewsFeedControl::UpdateWaitWheelAndErrorMessage() {
    const auto items = _newsFeedProvider ? _newsFeedProvider->NewsFeedItems() : std::nullopt;
    const bool empty = !items || items->empty();
    const bool updating = _newsFeedProvider && _newsFeedProvider->IsUpdating();
    if (_waitWheel) _waitWheel->sceneObject()->SetActive(empty && updating);
    if (_errorMessage) _errorMessage->sceneObject()->SetActive(empty && !updating);
}

void NewsFeedControl::SetVisibilityEditText(bool visible) {
    if (_editText) _editText->sceneObject()->SetActive(visible);
}

void NewsFeedControl::TurnKeyboard(bool on) {
    if (_editText && !on && _editText->isFocus) _editText->OnLoseFocus();
}

} // namespace Morvane::Interface::NewsFeed
