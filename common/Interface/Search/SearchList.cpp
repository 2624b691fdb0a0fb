/*
 * Fills the rows and headers of the shown tab from templates and the provider's answers, and turns
 * clicks back into calls on the provider or the view. CreateItem takes a row from the shared pool
 * or makes one, binds it to its list and place, then fills it; WillItemDestroy hands rows back to
 * the pool. Click handlers are attached once per row and look up bindings_ at click time, so the
 * binding is renewed on each reuse.
 */
#include "common/Interface/Search/SearchList.h"

#include <algorithm>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchSection.h"
#include "common/Interface/Search/SearchStyle.h"
#include "common/Interface/Search/SearchTab.h"
#include "common/Interface/Search/SearchView.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

std::vector<Engine::Ref<Engine::SceneObject>> SearchList::cacheItems;
std::unordered_map<const ListItem*, SearchList::Binding> SearchList::bindings_;

namespace {

Engine::SceneObject* Make(const std::string& path, Engine::SceneObject* parent) {
    if (path.empty()) return nullptr;
    auto original = Engine::Template::Load(path);
    if (!original) return nullptr;
    return Engine::Instantiate(original, parent ? parent->transform() : nullptr);
}

std::string Fmt(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out = pattern;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), args[i]);
    }
    return out;
}

// The provider's tags replace the template's where given; a row without a
// coloured normal look keeps its background as it is.
void ApplyColorTags(ListItem& row, const SearchColorTags& tags, Colored* icon) {
    if (tags.TitleColorTag) row.TextColorTag(*tags.TitleColorTag);
    if (tags.CommentColorTag) row.CommentColorTag(*tags.CommentColorTag);
    if (tags.BackgroundColorTag) row.NormalColorTag(*tags.BackgroundColorTag);
    if (icon && tags.IconColorTag) icon->colorTag = *tags.IconColorTag;
}

} // namespace

void SearchList::Awake() {
    ListControl::Awake();
    const bool anyDead = std::any_of(cacheItems.begin(), cacheItems.end(), [](const auto& r) { return !r; });
    if (anyDead) {
        // One dead handle empties the whole pool: with five handles and two of them dead, the
        // three living rows are destroyed. The bindings go too, since their keys are row
        // addresses.
        for (auto& r : cacheItems)
            if (r) Engine::Object::Destroy(r.get());
        cacheItems.clear();
        bindings_.clear();
        Engine::Debug::Log("Cache cleared!");
    }
}

void SearchList::Start() {
    if (!searchView) searchView = Engine::SceneObject::FindObjectOfType<SearchView>(true);
}

void SearchList::ClearCacheForTests() {
    for (auto& r : cacheItems)
        if (r) Engine::Object::DestroyImmediate(r.get());
    cacheItems.clear();
    bindings_.clear();
}

int SearchList::SectionCount() { return Tab ? static_cast<int>(Tab->NumSections()) : 0; }

int SearchList::ItemCount(int section) {
    // Zero for a missing tab or a section out of range, so the click methods need only compare an
    // index with this count before they use Tab.
    if (!Tab || section < 0 || static_cast<size_t>(section) >= Tab->NumSections()) return 0;
    return static_cast<int>(Tab->Item(static_cast<size_t>(section))->NumItems());
}

float SearchList::GetHeaderSpace(int section) {
    if (!Tab || !searchProvider || section < 0 || static_cast<size_t>(section) >= Tab->NumSections()) return 0;
    return searchProvider->GetSectionSpace(*Tab->Item(static_cast<size_t>(section)), Tab.get());
}

float SearchList::GetItemSpace(int section, int index) {
    if (!Tab || !searchProvider || section < 0 || index < 0 || static_cast<size_t>(section) >= Tab->NumSections())
        return 0;
    const auto& s = *Tab->Item(static_cast<size_t>(section));
    if (static_cast<size_t>(index) >= s.NumItems()) return 0;
    return searchProvider->GetItemSpace(s.Item(static_cast<size_t>(index)), Tab.get());
}

Control* SearchList::CreateHeader(int section) {
    Engine::SceneObject* node = Make(_headerTemplate, nullptr);
    if (!node) return nullptr;
    if (Tab && section >= 0 && static_cast<size_t>(section) < Tab->NumSections())
        if (auto* title = node->FindInDescendantsBreadthFirst("title"))
            if (auto* text = title->GetComponent<SpriteText>())
                text->Text(Tab->Item(static_cast<size_t>(section))->Title);
    SearchStyle::Style(node);
    return node->GetComponent<Control>();
}

Control* SearchList::CreateItem(int section, int index) {
    ListItem* row = nullptr;
    while (!row && !cacheItems.empty()) {
        // The handle leaves the pool before it is tested, so dead ones are dropped on the way and
        // a live row isn't handed out twice.
        Engine::Ref<Engine::SceneObject> pooled = cacheItems.front();
        cacheItems.erase(cacheItems.begin());
        if (pooled) row = pooled->GetComponent<ListItem>();
    }
    if (!row) {
        Engine::SceneObject* node = Make(_itemTemplate, nullptr);
        row = node ? node->GetComponent<ListItem>() : nullptr;
        if (!row) {
            Engine::Debug::LogError("SearchList.CreateItem: row template has no list item");
            return nullptr;
        }
        // Only a new row gets its details control here; a pooled one still carries the control
        // from when it was made.
        if (Engine::SceneObject* details = Make(_groupTemplate, row->sceneObject())) {
            if (auto* c = details->GetComponent<Control>()) {
                row->Right(c);
                c->Anchor = {MAX_SIDE, CENTER};
                auto p = c->transform()->localPosition();
                c->transform()->SetLocalPosition({p.x, p.y, 0});
            }
        }
    }
    const int numSections = SectionCount();
    const bool sectionOk = section >= 0 && section < numSections;
    const bool indexOk = sectionOk && index >= 0 && index < ItemCount(section);
    // A request out of range is logged and reported, and the row goes back without being bound or
    // filled. With 3 items in section 0, index 3 is reported as "index"; section 2 of 2 is
    // reported as "section", without an item count.
    if (!indexOk) {
        std::string message = Fmt("tab: {0}, loaded: {1}, section: {2}, index: {3}, numSections:{4}",
                                  {Tab ? Tab->Title : std::string(), Tab && Tab->HasLoaded() ? "True" : "False",
                                   std::to_string(section), std::to_string(index), std::to_string(numSections)});
        if (sectionOk) message += Fmt(", numItems: {0}", {std::to_string(ItemCount(section))});
        const char* name = sectionOk ? "index" : "section";
        Engine::Debug::LogError(std::string("SearchList.CreateItem: ") + name + " out of range: " + message);
        Metrics::CrashReportHelper::LogException(std::string("ArgumentOutOfRange: ") + name, message);
        return row;
    }
    const auto& sectionModel = *Tab->Item(static_cast<size_t>(section));
    const SearchItemPtr& item = sectionModel.Item(static_cast<size_t>(index));
    const int s = section, i = index;
    auto known = bindings_.find(row);
    // Decides whether handlers must be attached, so it has to run before the binding is written
    // below. A pooled row keeps its handlers, and attaching them again would answer one click
    // twice. An entry whose row handle is dead belongs to a destroyed row whose address was
    // reused, so the new row counts as fresh.
    const bool fresh = known == bindings_.end() || !known->second.row;
    if (auto* details = dynamic_cast<ListItemDetails*>(row->Right())) {
        details->CurrentType(static_cast<ListItemDetails::ItemDetailsType>(
            searchProvider ? searchProvider->GetItemDetailType(item, Tab.get()) : 0));
        if (fresh)
            details->OnDetailClick([row] {
                // Only the row is captured, not this list or index: the row may have moved to
                // another list or place since, and the binding names the current one. If that list
                // has been destroyed, its handle is dead and the click does nothing.
                auto it = bindings_.find(row);
                if (it == bindings_.end() || !it->second.list) return;
                SearchList* list = it->second.list.get();
                auto [bs, bi] = it->second.key;
                if (list->searchProvider && list->searchProvider->GetPlayClickOnItemAudio(list->tabIndex, bs, bi))
                    PlayClick();
                list->OnItemDetailButtonClick(bs, bi);
            });
    }
    // No sound is played in this handler, since OnItemClick asks the provider and plays it itself.
    if (fresh)
        row->OnButtonClick.Subscribe([row](Button*) {
            auto it = bindings_.find(row);
            if (it != bindings_.end() && it->second.list)
                it->second.list->OnItemClick(it->second.key.first, it->second.key.second);
        });
    bindings_[row] = {Engine::Ref<ListItem>(row), Engine::Ref<SearchList>(this), {s, i}};
    row->Title(Engine::Utf16::ToUtf8(item->displayName()));
    row->Comment(Engine::Utf16::ToUtf8(item->comment()));

    SearchColorTags tags = searchProvider ? searchProvider->GetColorTags(item, Tab.get()) : SearchColorTags{};
    if (searchProvider) {
        // Without a tag of its own the row's information takes the comment's current colour.
        SearchColorTags info = tags;
        if (!info.CommentColorTag) info.CommentColorTag = row->CommentColorTag();
        searchProvider->SetSearchInfo(row, item, info, true);
    }

    Control* custom = searchProvider ? searchProvider->GetCustomIcon(item) : nullptr;
    Colored* iconSprite = nullptr;
    if (custom) {
        // A reused row may still hold the icon of its former item, which is destroyed unless the
        // provider returned that same control.
        if (Control* old = row->Left(); old && old != custom) Engine::Object::Destroy(old->sceneObject());
        row->Left(custom);
        if (Engine::SceneObject* icon = custom->sceneObject()->FindInDescendantsBreadthFirst("Icon"))
            iconSprite = icon->GetComponent<SpriteBase>();
    } else {
        Control* left = row->Left();
        auto* sprite = dynamic_cast<SpriteBase*>(left);
        const auto image = item->itemImage();
        // The old icon control is kept only when there is an image and the control is exactly a
        // Sprite. typeid turns away derived classes that the dynamic_cast lets through, so a
        // custom icon of another type left by the former item is destroyed and replaced below.
        if (left && (!image || !sprite || typeid(*left) != typeid(Sprite))) {
            Engine::Object::Destroy(left->sceneObject());
            row->Left(nullptr);
            sprite = nullptr;
        }
        if (image && !sprite) {
            if (Engine::SceneObject* icon = Make(_iconTemplate, row->sceneObject())) {
                sprite = icon->GetComponent<Sprite>();
                if (!sprite) sprite = icon->GetComponentInChildren<Sprite>(true);
                if (auto* c = icon->GetComponent<Control>()) row->Left(c);
            }
        }
        if (sprite && image) sprite->SetTexture(image, true);
        iconSprite = sprite;
    }
    if (Control* left = row->Left()) {
        // A row without a cell container keeps its side controls directly.
        if (!row->_cellContainer && left->transform()->parent() != row->transform())
            left->transform()->SetParent(row->transform(), false);
        auto p = left->transform()->localPosition();
        left->transform()->SetLocalPosition({p.x, p.y, 0});
    }
    // Has to follow the choice of icon, because the icon colour goes to the sprite picked there,
    // which may be null.
    ApplyColorTags(*row, tags, iconSprite);
    SearchStyle::Style(row->sceneObject());
    row->MouseControl(item->isAccessible());
    // The separator is left out only for a section's last row that is followed by a header or by
    // no further section. With 3 items, index 1 gets Full; index 2 gets None before a header 20
    // high, and Full when the next section's header space is 0.
    const bool last = index + 1 == ItemCount(section);
    const bool nextHeaderless = section + 1 < numSections && GetHeaderSpace(section + 1) == 0;
    row->UpdateBottomSeparator(!last || nextHeaderless ? ListItem::Full : ListItem::None);
    // Asked with neither item nor tab, so a provider's GetItemSpace must accept null for both and
    // answer a general row height.
    row->_customHeight = searchProvider ? searchProvider->GetItemSpace(nullptr, nullptr) : row->_customHeight;
    return row;
}

// False keeps the row from being destroyed, as it now waits in the pool, inactive. Its binding
// stays, which is how CreateItem knows that the handlers are still attached.
bool SearchList::WillItemDestroy(Control* row, int, int) {
    if (!row) return true;
    cacheItems.emplace_back(row->sceneObject());
    row->sceneObject()->SetActive(false);
    return false;
}

void SearchList::OnLayout() {
    ListControl::OnLayout();
    if (!searchProvider) return;
    // Collected after the base layout and without rows whose handle is dead, so the provider gets
    // pointers to living rows.
    VisibleRows rows;
    for (const auto& [key, ref] : visibleItems)
        if (ref) rows[key] = ref.get();
    searchProvider->SetSearchInfo(rows, Tab.get(), false);
}

// Clicks are ignored while the view closes or switches tabs; a list without a view is never busy.
bool SearchList::Busy() const { return searchView && (searchView->IsClosing() || searchView->IsSwitchingTabs()); }

void SearchList::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void SearchList::OnItemClick(int section, int index) {
    if (Busy() || !searchProvider || index < 0 || index >= ItemCount(section)) return;
    if (searchProvider->GetPlayClickOnItemAudio(tabIndex, section, index)) PlayClick();
    const SearchItemPtr& item = Tab->Item(static_cast<size_t>(section))->Item(static_cast<size_t>(index));
    // Opening a group goes through the details method, which plays no sound itself, so the click
    // is heard once.
    if (searchProvider->ShouldOpenGroup(item)) OnItemDetailButtonClick(section, index);
    else searchProvider->SelectItem(item);
}

void SearchList::OnItemDetailButtonClick(int section, int index) {
    if (Busy() || !searchProvider || index < 0 || index >= ItemCount(section)) return;
    // A copy of the pointer, not a reference: the calls below may change the tab's contents, and
    // the item has to live until they return.
    const SearchItemPtr item = Tab->Item(static_cast<size_t>(section))->Item(static_cast<size_t>(index));
    if (item->HasChildren()) {
        if (searchView) searchView->OpenTab(item->Children(), true, true);
    } else {
        searchProvider->DetailClick(item);
    }
}

} // namespace Morvane::Interface
