#include "app/Interface/Infographics/InfographicsFeedList.h"

#include <ctime>

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Infographics {

namespace {

using Quizzes::QuizLook;
using Quizzes::QuizTemplates;

// The date in the reader's own zone, at day precision.
Engine::DateTimeParts LocalDay(const DateTime& date) {
    const std::time_t seconds = static_cast<std::time_t>((date.Ticks - DateTime::kUnixEpochTicks) / 10'000'000LL);
    std::tm local{};
    localtime_r(&seconds, &local);
    Engine::DateTimeParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    return parts;
}

Engine::SceneObject* DotOf(Interface::Control* row) {
    if (!row) return nullptr;
    for (int i = 0; i < row->sceneObject()->childCount(); ++i)
        if (row->sceneObject()->GetChild(i)->name() == "Dot") return row->sceneObject()->GetChild(i);
    return nullptr;
}

} // namespace

void InfographicsFeedList::Init(InfographicsFeedProvider* feed) {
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
        if (index >= items.size() || items[index] == _feed->FindMoreInfographics()) return;
        if (auto* dot = DotOf(row)) dot->SetActive(!_feed->IsItemRead(items[index]));
    });
}

void InfographicsFeedList::OnLayout() {
    const auto size = get_size(true);
    if (!_needLayout && size.x == _prevSize.x && size.y == _prevSize.y) {
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    } else {
        _prevSize = size;
        _needLayout = false;
        ResetContent();
        // A rebuild, a new size or a return to the screen keeps the reader where they were.
        ScrollToPos(_state ? _state->ScrollPositionFeedList : 0, false, false);
        if (_state) _state->ScrollPositionFeedList = scrollPosition;
    }
    ListControl::OnLayout();
}

int InfographicsFeedList::ItemCount(int) { return _feed ? static_cast<int>(_feed->Items().size()) : 0; }

float InfographicsFeedList::GetItemSpace(int, int) { return _itemHeight; }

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
        auto* node = Engine::Instantiate(Engine::Template::Load(QuizTemplates::LoadMorePath), transform());
        auto* more = node ? node->GetComponent<Interface::LoadMoreListItem>() : nullptr;
        if (!more) return nullptr;
        more->Title(Localization::Localize("COMMON_LOAD_MORE", "common"));
        more->OnButtonClick.Subscribe([this, more](Interface::Button*) {
            QuizLook::PlayClick();
            OnLoadMore.Raise(more, LoadMoreCursor());
        });
        row = more;
    } else {
        // The quiz row's look, with its score corners left empty.
        auto* node = Engine::Instantiate(Engine::Template::Load(QuizTemplates::QuizRowPath), transform());
        row = node ? node->GetComponent<Interface::ListItem>() : nullptr;
        if (!row) return nullptr;
        const auto& info = item->Infographics;
        row->Title(info.Title.value_or(""));
        row->Comment(
            Formatters::DateTimeFormatter::FormatDate(LocalDay(info.Date), Formatters::DateTimeFormatterStyle::Medium));
        Engine::SceneObject* dot = DotOf(row);
        if (dot) {
            row->Right(row->GetComponent(dot));
            dot->SetActive(!_feed->IsItemRead(item));
        }
        if (auto original = Engine::Template::Load(QuizTemplates::RowPicturePath)) {
            auto* picture = Engine::Instantiate(original, row->transform());
            row->Left(picture->GetComponent<Interface::Control>());
            if (auto* media = picture->GetComponent<Service::Media::MediaPicture>();
                media && info.PreviewImage && _feed->MediaDataProvider())
                media->Initialize(info.PreviewImage, _feed->MediaDataProvider());
        }
        row->OnButtonClick.Subscribe([this, item, dot](Interface::Button*) {
            QuizLook::PlayClick();
            if (_feed && !_feed->IsItemRead(item)) {
                _feed->MarkAsRead(item);
                if (dot) dot->SetActive(false);
            }
            OnSelectItem.Raise(item);
        });
    }
    row->UpdateHeight(_itemHeight);
    row->UpdateBottomSeparator(index + 1 == static_cast<int>(items.size()) ? Interface::ListItem::None
                                                                           : Interface::ListItem::Bordered);
    row->ForcedScaleRecursive(forcedScale);
    QuizLook::ApplyStyles(row->sceneObject());
    return row;
}

} // namespace Morvane::Noctilo::Infographics
