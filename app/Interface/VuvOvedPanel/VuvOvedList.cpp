/*
 * Keeps one pool of rows and one of entries, both grown in order and indexed by position, and
 * binds them afresh whenever CreateItem is asked for a row. Binding gives an entry its object,
 * clock and width and hangs it under its row. On a change of size, OnLayout parks both pools
 * through ResetContent, measures the row height again and scrolls to the open entry. A tap records
 * the entry and goes out to the card; the card's notices come back as two flags, which ResetState
 * turns into touches, pictures and the card's visibility.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"

#include "app/Interface/VuvOvedPanel/IVuvOvedProvider.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::VuvOved {

void VuvOvedList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedList>("Morvane.Noctilo.VuvOved.VuvOvedList")
        .Inherit<Interface::Control>()
        .Field("_rowItemTemplate", &VuvOvedList::_rowItemTemplate)
        .Field("_vuvOvedItemTemplate", &VuvOvedList::_vuvOvedItemTemplate)
        .Field("_itemBorder", &VuvOvedList::_itemBorder);
}

void VuvOvedList::Awake() {
    ListControl::Awake();
    if (!vuvOvedProvider_) vuvOvedProvider_ = ServiceInitializer::Instance<IVuvOvedProvider>();
}

int VuvOvedList::ObjectCount() { return vuvOvedProvider_ ? vuvOvedProvider_->ItemCount() : 0; }

// The index is cleared first, so no entry counts as open while ResetState runs. The (true, false)
// call gives entries their touches and pictures back, then (false, false) hides the card. With
// both flags cleared, a notice still waiting for a layout also ends as (false, false).
void VuvOvedList::SetState() {
    needLayout_ = true;
    start_ = expand_ = false;
    currentAnimatedItemIndex_ = -1;
    ResetState(true, false);
    ResetState(false, false);
}

int VuvOvedList::ItemCount(int) {
    const int count = ObjectCount();
    // Landscape rounds up so that an odd last object keeps its row: 5 objects give 5 % 2 + 5 / 2 =
    // 3 rows.
    return Device::IsPortrait() ? count : count % 2 + count / 2;
}

// One height serves all rows, so row 0 is really built to measure it. A failed build gives 0,
// which does not count as cached, and the next call measures again.
float VuvOvedList::GetItemSpace(int, int) {
    if (itemSpace_ > 0) return itemSpace_;
    auto* row = CreateItem(0, 0);
    itemSpace_ = row ? row->DesignSize.y : 0;
    return itemSpace_;
}

// Grows the pools at the back, then binds the row. An entry's place in its vector is its object's
// index, and the size tests before each addEntry keep it so.
Interface::Control* VuvOvedList::CreateItem(int, int index) {
    const auto make = [this](const std::shared_ptr<const Engine::Template>& t) -> Engine::SceneObject* {
        auto* node = t ? Engine::Instantiate(t, sceneObject()->transform()) : nullptr;
        if (node)
            Interface::UIUtils::ColorizeRecursively(
                node, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
        return node;
    };
    if (static_cast<int>(rowListItems_.size()) < ItemCount(0)) {
        if (auto* node = make(_rowItemTemplate)) rowListItems_.push_back(node->GetComponent<Interface::Control>());
    }
    const bool portrait = Device::IsPortrait();
    const int first = portrait ? index : 2 * index;
    const auto addEntry = [&] {
        if (auto* node = make(_vuvOvedItemTemplate)) vuvOvedListItems_.push_back(node->GetComponent<VuvOvedListItem>());
    };
    // After portrait made entries 0 to 2, landscape row 1 needs 2 and 3: the size is 3, so this
    // test fails and the next one adds just entry 3.
    if (static_cast<int>(vuvOvedListItems_.size()) == first) addEntry();
    if (!portrait && static_cast<int>(vuvOvedListItems_.size()) == first + 1 && first + 1 < ObjectCount()) addEntry();
    if (index < 0 || index >= static_cast<int>(rowListItems_.size())) return nullptr;
    auto* row = rowListItems_[static_cast<std::size_t>(index)];
    if (!row) return nullptr;
    row->sceneObject()->SetActive(true);
    VuvOvedListItem* firstEntry = nullptr;
    if (portrait) {
        firstEntry = SetStateVuvOvedItem(first, row, std::nullopt);
    } else {
        firstEntry = SetStateVuvOvedItem(first, row, true);
        SetStateVuvOvedItem(first + 1, row, false);
    }
    if (firstEntry) row->DesignSize.y = firstEntry->DesignSize.y;
    return row;
}

VuvOvedListItem* VuvOvedList::SetStateVuvOvedItem(int index, Interface::Control* parentItem,
                                                  std::optional<bool> isLeft) {
    if (!vuvOvedProvider_) return nullptr;
    auto skyObject = vuvOvedProvider_->GetSkyObject(index);
    if (!skyObject || index >= static_cast<int>(vuvOvedListItems_.size())) return nullptr;
    auto* item = vuvOvedListItems_[static_cast<std::size_t>(index)];
    if (!item) return nullptr;
    item->sceneObject()->SetActive(true);
    // A pooled entry may have lost its touches and picture when a card opened.
    ShowEntry(item, true, true);
    item->sceneObject()->transform()->SetParent(parentItem->sceneObject()->transform(), false);
    // This must come before LayoutControl, which reads the object's type and the title's text.
    item->SetState(skyObject, timeProvider_, vuvOvedProvider_);
    // Replaced at each binding, so a tap reports the present row. The raw pointers rely on rows
    // and entries staying in the pools, which is why WillItemDestroy refuses.
    item->ExpandButtonClick = [this, index, skyObject, parentItem, item] {
        ExpandButtonClick(index, skyObject, parentItem, item);
    };
    const float w = size.x / PixelScale();
    // With w = 800 and a border of 5, the left entry spans 0 to 395 and the right one 405 to 800.
    item->BorderMin.x = item->BorderMax.x = 0;
    if (isLeft) {
        item->Anchor[0] = Control::BOTH_SIDE;
        if (*isLeft) item->BorderMax.x = w / 2 + _itemBorder;
        else item->BorderMin.x = w / 2 + _itemBorder;
    }
    item->LayoutControl(w - item->BorderMin.x - item->BorderMax.x);
    return item;
}

void VuvOvedList::ShowEntry(VuvOvedListItem* item, bool touches, bool picture) {
    item->MouseControl(touches);
    if (auto* image = item->Image()) image->sceneObject()->SetActive(picture);
}

void VuvOvedList::ResetContent(int fromSection, int fromItem) {
    for (auto* row : rowListItems_)
        if (row) row->sceneObject()->SetActive(false);
    for (auto* item : vuvOvedListItems_) {
        if (!item) continue;
        // Hanging directly under the list marks an entry as being in no row; ResetState tests for
        // that.
        item->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
        item->sceneObject()->SetActive(false);
    }
    ListControl::ResetContent(fromSection, fromItem);
}

void VuvOvedList::OnLayout() {
    const Engine::Vector2 d(size.x - prevSize_.x, size.y - prevSize_.y);
    if (!needLayout_ && d.x * d.x + d.y * d.y < 9.9999994e-11f) {
        ListControl::OnLayout();
    } else {
        prevSize_ = size;
        needLayout_ = false;
        // An entry's height depends on its width, so the cached row height is void too.
        itemSpace_ = -1;
        ResetContent();
        ScrollToItem(0, CurrentListItem().first < 0 ? 0 : CurrentListItem().first, false);
        ListControl::OnLayout();
        // The rebuild may have moved the open entry.
        const auto [row, entry] = CurrentListItem();
        if (entry && UpdateCardParams && row >= 0 && row < static_cast<int>(rowListItems_.size()))
            UpdateCardParams(rowListItems_[static_cast<std::size_t>(row)], entry);
    }
    // Runs after the layout because freshly bound entries come with touches and pictures on.
    if (needResetState_) {
        needResetState_ = false;
        ResetState(start_, expand_);
    }
}

std::pair<int, VuvOvedListItem*> VuvOvedList::CurrentListItem() const {
    if (currentAnimatedItemIndex_ < 0 || currentAnimatedItemIndex_ >= static_cast<int>(vuvOvedListItems_.size()))
        return {-1, nullptr};
    // Entry 5 is in row 5 in portrait and in row 2 in landscape.
    const int row = Device::IsPortrait() ? currentAnimatedItemIndex_ : currentAnimatedItemIndex_ / 2;
    return {row, vuvOvedListItems_[static_cast<std::size_t>(currentAnimatedItemIndex_)]};
}

void VuvOvedList::ExpandButtonClick(int index, const std::shared_ptr<Sky::SkyObject>& skyObject,
                                    Interface::Control* parentItem, VuvOvedListItem* item) {
    if (CardAnimating && CardAnimating()) return;
    // Stored before the card is called, since its notices and any rebuild find the open entry
    // through this index.
    currentAnimatedItemIndex_ = index;
    if (ExpandEntry) ExpandEntry(index, skyObject, parentItem, item);
}

void VuvOvedList::OnStartEndAnimation(bool start, bool expand) {
    start_ = start;
    expand_ = expand;
    needResetState_ = true;
}

void VuvOvedList::ResetState(bool start, bool expand) {
    const bool a = start && !expand;
    const bool b = !start && !expand;
    const auto inRow = [this](VuvOvedListItem* item) {
        auto* parent = item->sceneObject()->parent();
        return item->sceneObject()->activeSelf() && parent && parent != sceneObject() && parent->activeInHierarchy();
    };
    // Equal flags are the outer ends of the animation: expanding starts or collapsing is done.
    // Unequal flags switch the entries in rows, off once expanded and on as collapsing starts.
    if (start == expand) {
        if (ShowCard) ShowCard(start && expand);
        MouseControl(b);
    } else {
        for (auto* item : vuvOvedListItems_)
            if (item && inRow(item)) ShowEntry(item, a, a);
    }
    // The open entry's own picture stays hidden until collapsing is done, even when its
    // neighbours' pictures return earlier.
    if (auto [row, item] = CurrentListItem(); item && inRow(item)) {
        if (auto* image = item->Image()) image->sceneObject()->SetActive(b);
    }
    if (b) currentAnimatedItemIndex_ = -1;
}

void VuvOvedList::UnloadResources() {
    // Falls back to the service, so this works before Awake or SetProvider has set a provider.
    auto* provider = vuvOvedProvider_ ? vuvOvedProvider_ : ServiceInitializer::Instance<IVuvOvedProvider>();
    auto* photo = ServiceInitializer::Instance<VuvOvedObjectPhoto>();
    if (!provider || !photo) return;
    for (int i = 0; i < provider->ItemCount(); ++i)
        if (auto object = provider->GetSkyObject(i)) photo->UnloadResources({object->type(), object->id()});
}

} // namespace Morvane::Noctilo::VuvOved
