/*
 * Builds the rows of the news list and keeps their unread dots in step with the provider. SetState
 * only stores the items and flags a rebuild; the next OnLayout resets the content, and CreateItem
 * makes the rows from the stored vector. Read state stays with the provider, which CreateItem,
 * UpdateDots and the tap handler each ask afresh. Init belongs before the first layout, since rows
 * made without a provider hide their dots.
 */
#include "common/Interface/NewsFeedView/NewsFeedList.h"

#include <algorithm>

#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface::NewsFeed {

namespace {

// The row's dot: its right control once placed (the row renames and moves it), its child "Dot" before.
Engine::SceneObject* DotOf(ListItem* row) {
    if (auto* right = row->Right()) return right->sceneObject();
    auto* node = row->sceneObject();
    for (int i = 0; i < node->childCount(); ++i)
        if (node->GetChild(i)->name() == "Dot") return node->GetChild(i);
    return nullptr;
}

} // namespace

void NewsFeedList::Init(Service::NewsFeed::INewsFeedProvider* provider) {
    _newsFeedProvider = provider;
    if (!_mediaDataProvider) _mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    // An id of 0 means not subscribed, so a repeated Init adds no second handler. The lambda holds
    // a bare this, which is why OnDestroy has to unsubscribe.
    if (provider && !countId_) countId_ = provider->NewItemCountChanged.Subscribe([this] { UpdateDots(); });
}

void NewsFeedList::OnDestroy() {
    if (_newsFeedProvider && countId_) _newsFeedProvider->NewItemCountChanged.Unsubscribe(countId_);
    countId_ = 0;
    ListControl::OnDestroy();
}

void NewsFeedList::SetState(std::vector<Service::NewsFeed::NewsFeedItemPtr> items) {
    _newsFeedItems = std::move(items);
    _needLayout = true;
    // Said once per change, so a run from a terminal tells an empty store from a list not drawn.
    if (ItemCount(0) != shownCount_) {
        shownCount_ = ItemCount(0);
        Engine::Debug::Log("NewsFeedList: " + std::to_string(shownCount_) + " items to show");
    }
}

void NewsFeedList::OnLayout() {
    const auto size = get_size(true);
    // A resize rebuilds the rows just as new items do, and both put the list back to its start. A
    // bottom inset of 68 at a pixel scale of 2 gives a maxInset of 34; the 1e-6 floor keeps a zero
    // scale from dividing by zero.
    if (_needLayout || size.x != _prevSize.x || size.y != _prevSize.y) {
        _needLayout = false;
        _prevSize = size;
        // The last rows scroll clear of the screen's bottom edge.
        maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(1e-6f, PixelScale());
        ResetContent();
        ScrollToPos(0, false, false);
    }
    ListControl::OnLayout();
}

void NewsFeedList::UpdateDots() {
    if (!_newsFeedProvider) return;
    for (auto* row : sceneObject()->GetComponentsInChildren<ListItem>()) {
        auto* dot = DotOf(row);
        if (!dot) continue;
        const auto& id = row->sceneObject()->name();
        dot->SetActive(!_newsFeedProvider->IsItemRead(id));
    }
}

Control* NewsFeedList::CreateItem(int, int index) {
    if (index < 0 || index >= ItemCount(0)) return nullptr;
    const auto item = _newsFeedItems[static_cast<std::size_t>(index)];
    auto original = Engine::Template::Load(NewsFeedTemplates::RowPath);
    // Both checks come before Instantiate, so a null item or a missing template leaves no
    // half-built row under the list.
    if (!item || !original) return nullptr;
    auto* node = Engine::Instantiate(original, transform());
    auto* row = node->GetComponent<ListItem>();
    // The row is named by its item, so a dot update needs no second table.
    node->SetName(item->ID);
    row->Title(item->Title.value_or(""));
    row->Comment(
        Formatters::DateTimeFormatter::FormatDate(LocalDay(item->Date), Formatters::DateTimeFormatterStyle::Medium));
    // The dot is looked up by name here and then becomes the right control; from then on DotOf
    // finds it through Right().
    if (auto* dot = DotOf(row)) {
        row->Right(row->GetComponent(dot));
        dot->SetActive(_newsFeedProvider && !_newsFeedProvider->IsItemRead(item->ID));
    }
    if (auto picture = Engine::Template::Load(NewsFeedTemplates::PicturePath)) {
        auto* made = Engine::Instantiate(picture, node->transform());
        row->Left(made->GetComponent<Control>());
        if (auto* media = made->GetComponent<Service::Media::MediaPicture>();
            media && item->Image && _mediaDataProvider)
            media->Initialize(
                std::make_shared<const Service::Media::ImageMediaItem>(
                    item->ID, std::nullopt, std::make_shared<const Service::Media::ImageContent>(*item->Image)),
                _mediaDataProvider);
    }
    row->UpdateHeight(kRowHeight);
    // With 3 items, index 2 gives 2 + 1 == 3, so the last row has no line under it.
    row->UpdateBottomSeparator(index + 1 == ItemCount(0) ? ListItem::None : ListItem::Bordered);
    row->ForcedScaleRecursive(forcedScale);
    NewsFeedTemplates::ApplyStyles(node);
    // The handler keeps its own copy of the item pointer, so a tap selects the item this row shows
    // even after SetState has replaced the vector.
    row->OnButtonClick.Subscribe([this, row, item](Button*) { OnListItemClicked(row, item); });
    return row;
}

void NewsFeedList::OnListItemClicked(ListItem* row, const Service::NewsFeed::NewsFeedItemPtr& item) {
    // The item is marked read before SelectItem is raised, so its handlers run after the change.
    // The dot goes off here directly, without relying on NewItemCountChanged.
    if (_newsFeedProvider && !_newsFeedProvider->IsItemRead(item->ID)) {
        _newsFeedProvider->MarkAsRead(item->ID);
        if (auto* dot = DotOf(row)) dot->SetActive(false);
    }
    SelectItem.Raise(item);
}

} // namespace Morvane::Interface::NewsFeed
