/*
 * Runs the quiz list screen around its list. Awake finds the provider, subscribes to its events
 * and hands it to the list, whose selections and load-more requests come back here as events.
 * Selections are passed on through SelectItem, while load-more requests go to the provider.
 * Provider events in turn refresh the mark-read button, the wait wheel and the error text.
 */
#include "app/Quizzes/QuizFeed/QuizFeedControl.h"

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"

namespace Morvane::Noctilo::Quizzes {

void QuizFeedControl::Awake() {
    Control::Awake();
    // A provider given through FeedProvider before Awake is kept, and the shared service is used
    // only when there is none.
    if (!_quizFeedProvider) _quizFeedProvider = ServiceInitializer::Instance<IQuizFeedProvider>();
    if (_quizFeedProvider && !countId_) {
        countId_ = _quizFeedProvider->NewItemCountChanged.Subscribe([this] { UpdateMarkReadButton(); });
        loadedId_ = _quizFeedProvider->ItemsLoaded.Subscribe([this](bool) { UpdateWaitAndError(); });
    }
    if (_backButton) {
        _backButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            Close.Raise();
        });
    }
    if (_title) _title->Text(Localization::Localize("menuQuizFeed"));
    if (_markReadButton) {
        _markReadButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            Metrics::Analytics::LogEvent("QuizFeed", "MarkAllAsRead", Metrics::AnalyticsParameters{});
            if (_quizFeedProvider) _quizFeedProvider->MarkAllAsRead();
        });
    }
    UpdateMarkReadButton();
    if (_list) {
        _list->OnSelectItem.Subscribe([this](const QuizFeedItemPtr& item) { SelectItem.Raise(item); });
        _list->OnLoadMoreQuizzes.Subscribe(
            [this](Interface::LoadMoreListItem* row, const std::string& cursor) { LoadMore(row, cursor); });
        // Comes after the provider is settled above, so the list and this control follow the same
        // feed.
        _list->Init(_quizFeedProvider);
    }
    if (_errorMessage) _errorMessage->Text(Localization::Localize("QUIZ_REQUEST_ERROR"));
}

void QuizFeedControl::OnDestroy() {
    if (_quizFeedProvider) {
        _quizFeedProvider->NewItemCountChanged.Unsubscribe(countId_);
        _quizFeedProvider->ItemsLoaded.Unsubscribe(loadedId_);
    }
    Control::OnDestroy();
}

void QuizFeedControl::Reset() {
    if (_list) _list->Reset();
    UpdateMarkReadButton();
    UpdateWaitAndError();
}

void QuizFeedControl::UpdateMarkReadButton() {
    if (_markReadButton)
        _markReadButton->sceneObject()->SetActive(_quizFeedProvider && _quizFeedProvider->NewItemCount() > 0);
}

void QuizFeedControl::UpdateWaitAndError() {
    // The wheel and the error exclude each other, and neither shows once there are items. Without
    // a provider the feed counts as empty and idle, so the error shows.
    const bool empty = !_quizFeedProvider || _quizFeedProvider->Items().empty();
    const bool updating = _quizFeedProvider && _quizFeedProvider->IsUpdating();
    if (_waitWheel) _waitWheel->sceneObject()->SetActive(empty && updating);
    if (_errorMessage) _errorMessage->sceneObject()->SetActive(empty && !updating);
}

void QuizFeedControl::LoadMore(Interface::LoadMoreListItem* row, const std::string& cursor) {
    Engine::Debug::Log("QuizFeedView: LoadMoreQuizzes");
    // The row starts waiting before the request is made, so the wait is already on if the provider
    // answers at once.
    if (row) row->StartWait();
    if (_quizFeedProvider) _quizFeedProvider->RefreshItems(cursor);
}

} // namespace Morvane::Noctilo::Quizzes
