#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/NewsFeedList.h"
#include "common/Interface/Search/SearchTab.h"

namespace Morvane::Interface::NewsFeed {

class NewsFeedSearchProvider;

// The bottom page of the news screen: its bar (back, title, mark all read),
// the search field, the list of the current search tab, and the wait wheel or
// the request error while the feed is empty. Main thread.
class NewsFeedControl : public Control {
public:
    Button* _backButton = nullptr;
    SpriteText* _title = nullptr;
    Button* _markReadButton = nullptr;
    NewsFeedList* _list = nullptr;
    Control* _waitWheel = nullptr;
    SpriteText* _errorMessage = nullptr;
    EditText* _editText = nullptr;

    Event<Service::NewsFeed::NewsFeedItemPtr> SelectItem;
    Event<> Close;

    void Awake() override;
    void OnDestroy() override;
    void FeedProvider(Service::NewsFeed::INewsFeedProvider* provider) { _newsFeedProvider = provider; }
    // Once; later calls do nothing.
    void Init(NewsFeedSearchProvider* searchProvider);
    // Lets go of the search before it goes; its owner calls it first.
    void DetachSearch();
    void SetState();
    // The search tab while a text is typed, else the tab of all news.
    std::shared_ptr<SearchTab> CurrentTab() const;
    void OnTextChanged(const std::string& text);
    void ResetList();
    void UpdateReadMark();
    void UpdateWaitWheelAndErrorMessage();
    void SetVisibilityEditText(bool visible);
    void TurnKeyboard(bool on);

private:
    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;
    NewsFeedSearchProvider* _newsFeedSearchProvider = nullptr;
    bool _init = false;
    std::string searchText_;
    int countId_ = 0, stateId_ = 0, mainLoadedId_ = 0, resultsLoadedId_ = 0, searchUpdatedId_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
