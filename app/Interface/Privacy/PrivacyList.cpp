/*
 * Supplies a scrolling list with rows for `texts`: the overrides answer with a count, a height and
 * a control for an index. Awake makes the hidden measuring item and subscribes to screen turns,
 * and Start does the first rebuild. Heights depend on the width, so OnLayout drops the content
 * whenever the width differs from the one last seen.
 */
#include "app/Interface/Privacy/PrivacyList.h"

#include "app/Interface/Privacy/PrivacyItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Orientation.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

void PrivacyList::RegisterComponentType() {
    // The row type is registered along with the list, so one call covers both.
    PrivacyItem::RegisterComponentType();
    Engine::ComponentRegistry::Register<PrivacyList>("Morvane.Noctilo.PrivacyList")
        .Inherit<Interface::ListControl>()
        .Field("itemTemplate", &PrivacyList::itemTemplate)
        .Field("texts", &PrivacyList::texts);
}

PrivacyList::~PrivacyList() {
    // The subscribed lambda holds a bare `this`, so it has to go before the list does. An id of 0
    // means that Awake made no subscription.
    if (orientationSubscription_ && Interface::Orientation::HasInstance())
        if (auto* watcher = Interface::Orientation::Instance())
            watcher->OrientationChanged.Unsubscribe(orientationSubscription_);
}

void PrivacyList::Awake() {
    ListControl::Awake();
    // One hidden item whose label measures every paragraph.
    if (auto* measuring = Utils::CreateComponent<PrivacyItem>(itemTemplate)) {
        measuring->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
        measuring->sceneObject()->SetActive(false);
        tempSprite = measuring->text.get();
    } else {
        Engine::Debug::LogError("PrivacyList.Awake: the item template gives no privacy item");
    }
    if (auto* watcher = Interface::Orientation::Instance())
        orientationSubscription_ = watcher->OrientationChanged.Subscribe([this] { Rebuild(); });
}

void PrivacyList::Start() {
    ListControl::Start();
    started_ = true;
    Rebuild();
}

void PrivacyList::OnEnableImplMorvane() {
    ListControl::OnEnableImplMorvane();
    // The first rebuild waits for Start, when the list has its size.
    if (started_) Rebuild();
}

void PrivacyList::Rebuild() {
    // Unlike the reset in OnLayout, this one is followed by a scroll to the top.
    ResetContent();
    ScrollToPos(0, false, false);
}

void PrivacyList::OnLayout() {
    // The heights follow the width, which the first frames may not have settled yet.
    const float width = get_size(true).x;
    // The stored width starts at -1, so a first layout at 320 resets the content, a second at 320
    // does not, and one at 480 does again. This comes before the base layout, which then works for
    // the new width.
    if (width != measuredWidth_) {
        measuredWidth_ = width;
        ResetContent();
    }
    ListControl::OnLayout();
}

int PrivacyList::ItemCount(int) { return static_cast<int>(texts.size()); }

float PrivacyList::GetItemSpace(int, int index) {
    if (!tempSprite || index < 0 || index >= ItemCount(0)) return 0;
    Interface::SpriteText& label = *tempSprite;
    label.RichText(true);
    label.Text(texts[static_cast<std::size_t>(index)]);
    // The left border is taken off twice, once for each side: a width of 320 with a border of 10
    // leaves 300 for the text. The height is read only after text and width are set; a text 54
    // high then gives a row of 74.
    label.SetExpectedWidth(get_size(true).x - 2 * label.BorderMin.x);
    return label.DesignSize.y + kSpaceBelowText;
}

Interface::Control* PrivacyList::CreateItem(int section, int index) {
    if (index < 0 || index >= ItemCount(section)) return nullptr;
    auto* item = Utils::CreateComponent<PrivacyItem>(itemTemplate);
    if (!item) {
        Engine::Debug::LogError("PrivacyList.CreateItem: the item template gives no privacy item");
        return nullptr;
    }
    item->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
    item->sceneObject()->transform()->SetLocalPosition({0, 0, 0});
    item->Text(texts[static_cast<std::size_t>(index)]);
    // The line separates paragraphs, so the last row goes without one.
    item->HasSeparator(!IsLastItemInSection(section, index));
    Interface::Menu::MenuItem::Restyle(item->sceneObject());
    return item;
}

} // namespace Morvane::Noctilo
