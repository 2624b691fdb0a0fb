#pragma once
#include "app/Quizzes/QuizFeed/QuizFeedList.h"

namespace Morvane::Noctilo::Quizzes {

// The bottom of the quiz screen: its bar (back, title, mark all read), the
// quiz list, and the wait wheel or the request error while the list is empty.
// Main thread.
class QuizFeedControl : public Interface::Control {
public:
    Interface::Button* _backButton = nullptr;
    Interface::SpriteText* _title = nullptr;
    Interface::Button* _markReadButton = nullptr;
    QuizFeedList* _list = nullptr;
    Interface::Control* _waitWheel = nullptr;
    Interface::SpriteText* _errorMessage = nullptr;

    Event<QuizFeedItemPtr> SelectItem;
    Event<> Close;

    void Awake() override;
    void OnDestroy() override;
    void FeedProvider(IQuizFeedProvider* provider) { _quizFeedProvider = provider; }
    void Reset();
    void UpdateMarkReadButton();
    void UpdateWaitAndError();
    void LoadMore(Interface::LoadMoreListItem* row, const std::string& cursor);

private:
    IQuizFeedProvider* _quizFeedProvider = nullptr;
    int countId_ = 0, loadedId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
