/*
 * Builds the rows of the quiz feed and keeps the reader's place in it. Provider events, Reset and
 * State only set _needLayout, and the next OnLayout rebuilds the rows through ItemCount,
 * GetItemSpace and CreateItem. Index 0 is the random-quiz entry, so the feed item at position n
 * sits at index n + 1. Taps and load-more requests leave as events for the owner to act on. The
 * scroll position lives in the shared state, which outlasts a rebuild.
 */
#include "app/Quizzes/QuizFeed/QuizFeedList.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "app/Quizzes/QuizFeed/FeedListRows.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Quizzes {

namespace Rows = FeedListRows;

void RandomQuizItem::Awake() {
    Control::Awake();
    if (_button && !clickId_) {
        clickId_ = _button->OnButtonClick.Subscribe([this](Interface::Button*) {
            QuizLook::PlayClick();
            OnButtonClick.Raise();
        });
    }
}

void QuizFeedList::Init(IQuizFeedProvider* provider) {
    _quizFeedProvider = provider;
    // A media provider set beforehand is kept.
    if (!_mediaDataProvider) _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    if (provider) {
        // The handlers only mark the list, so several changes before the next layout cost a single
        // rebuild.
        loadedId_ = provider->ItemsLoaded.Subscribe([this](bool) { _needLayout = true; });
        countId_ = provider->NewItemCountChanged.Subscribe([this] { _needLayout = true; });
    }
    _needLayout = true;
}

void QuizFeedList::OnDestroy() {
    if (_quizFeedProvider) {
        _quizFeedProvider->ItemsLoaded.Unsubscribe(loadedId_);
        _quizFeedProvider->NewItemCountChanged.Unsubscribe(countId_);
    }
    ListControl::OnDestroy();
}

void QuizFeedList::OnLayout() {
    const auto size = get_size(true);
    const float dx = size.x - _prevSize.x, dy = size.y - _prevSize.y;
    // Compares the squared distance, so a size change below 0.00001 does not count and causes no
    // rebuild.
    if (!_needLayout && dx * dx + dy * dy < 1e-10f) {
        // Without a rebuild the current position is saved on each pass, ready for the next rebuild
        // to return to.
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    } else {
        _prevSize = size;
        _needLayout = false;
        // The last rows scroll clear of the screen's bottom edge.
        maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(1e-6f, PixelScale());
        ResetContent();
        // A rebuild, a new size or a return to the screen keeps the reader where they were.
        ScrollToPos(_state ? _state->ScrollPositionFeedList : 0, false, false);
        // Saves the position the list really ended up at, in case it differs from the one asked
        // for.
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    }
    ListControl::OnLayout();
}

int QuizFeedList::ItemCount(int) {
    // An empty feed shows no rows at all, not even the random entry. Five feed items give six
    // rows.
    if (!_quizFeedProvider || _quizFeedProvider->Items().empty()) return 0;
    return static_cast<int>(_quizFeedProvider->Items().size()) + 1;
}

float QuizFeedList::GetItemSpace(int, int index) {
    if (index != 0) return _itemHeight;
    // A negative height means not measured yet. The fallback to _itemHeight is kept as well, so
    // the template is not tried again.
    if (_randomItemHeight < 0) {
        // The entry's height is its template's design height, read once.
        auto original = Engine::Template::Load(QuizTemplates::RandomQuizPath);
        auto* node = original ? Engine::Instantiate(original, transform()) : nullptr;
        auto* control = node ? node->GetComponent<Interface::Control>() : nullptr;
        _randomItemHeight = control ? control->DesignSize.y : _itemHeight;
        // The copy was made only to be measured and must not stay among the list's children.
        if (node) Engine::Object::DestroyImmediate(node);
    }
    return _randomItemHeight;
}

std::string QuizFeedList::LoadMoreCursor() const {
    if (!_quizFeedProvider) return "";
    // Walks from the back, so the first match is the last usable entry. An entry with an empty id
    // is passed over even if it has a cursor.
    const auto& items = _quizFeedProvider->Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Cursor && !(*it)->Id().empty()) return *(*it)->Cursor;
    return "";
}

void QuizFeedList::SelectRandomQuiz() {
    if (!_quizFeedProvider) return;
    QuizFeedItems quizzes;
    const auto more = _quizFeedProvider->FindMoreQuizzes();
    for (const auto& item : _quizFeedProvider->Items())
        if (item != more) quizzes.push_back(item);
    // Must come before the draw: a count of 0 would break the remainder and wrap the upper bound
    // of the distribution.
    if (quizzes.empty()) return;
    std::size_t index = 0;
    if (RandomIndex) {
        // The remainder keeps any supplied number in range: 7 with 5 quizzes gives 2.
        index = RandomIndex(quizzes.size()) % quizzes.size();
    } else {
        std::mt19937_64 generator(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        index = std::uniform_int_distribution<std::size_t>(0, quizzes.size() - 1)(generator);
    }
    OnSelectItem.Raise(quizzes[index]);
}

Interface::Control* QuizFeedList::CreateItem(int, int index) {
    if (!_quizFeedProvider) return nullptr;
    const auto& items = _quizFeedProvider->Items();
    Interface::Control* created = nullptr;
    if (index == 0) {
        auto* random = Engine::Instantiate(Engine::Template::Load(QuizTemplates::RandomQuizPath), transform())
                           ->GetComponent<RandomQuizItem>();
        const std::string label = Localization::Localize("QUIZFEED_RANDOM_QUIZ_BUTTON_TEXT");
        for (auto* t : {random->_normalText, random->_pressedText})
            if (t) t->Text(label);
        if (random->_comment) random->_comment->Text(Localization::Localize("QUIZFEED_RANDOM_QUIZ_COMMENT"));
        random->OnButtonClick.Subscribe([this] { SelectRandomQuiz(); });
        created = random;
    } else if (index <= static_cast<int>(items.size())) {
        // Held by value, so the handlers below keep their quiz alive and correct even if the feed
        // changes. With five items, index 5 shows the item at position 4.
        const QuizFeedItemPtr item = items[static_cast<size_t>(index - 1)];
        Interface::ListItem* row = nullptr;
        // The load-more entry is known by being the same object the provider returns, not by its
        // position.
        if (item == _quizFeedProvider->FindMoreQuizzes()) {
            row = Rows::LoadMore(transform(), [this](Interface::LoadMoreListItem* more) {
                OnLoadMoreQuizzes.Raise(more, LoadMoreCursor());
            });
        } else {
            auto* quiz = Engine::Instantiate(Engine::Template::Load(QuizTemplates::QuizRowPath), transform())
                             ->GetComponent<QuizListItem>();
            Rows::Dress(quiz, {item->Quiz.Content.Title.value_or(""), item->Quiz.Date,
                               !_quizFeedProvider->IsItemRead(item), item->Quiz.Content.Image, _mediaDataProvider,
                               [this, item] {
                                   // Returns true only when this call turned an unread quiz into a
                                   // read one.
                                   if (!_quizFeedProvider || _quizFeedProvider->IsItemRead(item)) return false;
                                   _quizFeedProvider->MarkAsRead(item);
                                   return true;
                               },
                               [this, item] { OnSelectItem.Raise(item); }});
            quiz->Score(QuizFeedItem::FormatScore(item->Quiz));
            quiz->UsersCount(QuizFeedItem::FormatUsersCount(item->Quiz.UsersCount));
            row = quiz;
        }
        // The last argument is true only for the final row of the feed.
        Rows::Separate(row, _itemHeight, index == static_cast<int>(items.size()));
        created = row;
    }
    Rows::Finish(created, forcedScale);
    return created;
}

} // namespace Morvane::Noctilo::Quizzes
