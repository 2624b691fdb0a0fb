#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/Quizzes/Provider/IQuizFeedProvider.h"
#include "app/Quizzes/QuizFeed/QuizPanelState.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/LoadMoreListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/Media/IMediaDataProvider.h"

namespace Morvane::Noctilo::Quizzes {

// A row of the quiz list: picture, title, date, score, players and the unread dot.
class QuizListItem : public Interface::ListItem {
public:
    Interface::SpriteText *_score = nullptr, *_usersCount = nullptr;
    std::string Score() const { return _score ? _score->Text() : std::string(); }
    void Score(const std::string& value) {
        if (_score) _score->Text(value);
    }
    std::string UsersCount() const { return _usersCount ? _usersCount->Text() : std::string(); }
    void UsersCount(const std::string& value) {
        if (_usersCount) _usersCount->Text(value);
    }
};

// The entry at the head of the list that opens a quiz drawn at random.
class RandomQuizItem : public Interface::Control {
public:
    Interface::Button* _button = nullptr;
    Interface::SpriteText *_normalText = nullptr, *_pressedText = nullptr, *_comment = nullptr;
    Event<> OnButtonClick;
    void Awake() override;

private:
    int clickId_ = 0;
};

// The list of the quiz screen: the random-quiz entry, one row per quiz of the
// feed in its order, and the load-more row while the server has more. A tap
// on a row marks its quiz read. Main thread.
class QuizFeedList : public Interface::ListControl {
public:
    float _itemHeight = 84;
    Event<QuizFeedItemPtr> OnSelectItem;
    // (the load-more row, the cursor to load after).
    Event<Interface::LoadMoreListItem*, std::string> OnLoadMoreQuizzes;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    // Draws the random quiz: an index below the count. A fresh time-seeded draw unless a test sets it.
    std::function<std::size_t(std::size_t count)> RandomIndex;

    void OnDestroy() override;
    void OnLayout() override;
    void Init(IQuizFeedProvider* provider);
    void Reset() { _needLayout = true; }
    // The screen's state: the list keeps its scroll position there and returns to it when rebuilt.
    void State(std::shared_ptr<QuizPanelState> state) {
        _state = std::move(state);
        _needLayout = true;
    }
    // Opens a quiz drawn from the feed (never the load-more entry); nothing without a quiz.
    void SelectRandomQuiz();
    // The cursor of the last entry with both a cursor and a quiz id; empty without one.
    std::string LoadMoreCursor() const;

    int ItemCount(int) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;

private:
    IQuizFeedProvider* _quizFeedProvider = nullptr;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    std::shared_ptr<QuizPanelState> _state;
    float _randomItemHeight = -1;
    int loadedId_ = 0, countId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
