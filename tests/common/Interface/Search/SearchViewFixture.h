/*
 * Builds the search screen in code, so that tests need no template assets. A test registers the
 * template builders, makes a provider with a small fixed set of tabs, and passes it to
 * MakeSearchView, which assembles two pages, a tab bar and a sort bar and wires them to the view.
 * Builders and lists are tied together by the shared path constants, so registration has to come
 * before the view needs a row, header or button. The view gets the provider as a raw pointer, and
 * the caller keeps the provider alive.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchProvider.h"
#include "common/Interface/Search/SearchTabView.h"
#include "common/Interface/Search/SearchView.h"
#include "common/Interface/Search/SortView.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Text/Utf16.h"

namespace SearchViewSupport {

using namespace Morvane::Interface;

// A browsing tab filled from a list of names, with optional sort orders that
// reverse the names when order 1 is chosen; counts its loads.
class NamesTab : public SearchTab {
public:
    NamesTab(std::string title, std::vector<std::string> names, std::vector<std::string> sorts = {})
        : SearchTab(std::move(title), false), names_(std::move(names)), sorts_(std::move(sorts)) {}
    std::vector<std::string> SortingTypes() const override { return sorts_; }
    // Runs the same way on each load: one section whose header key is the title plus "Header"
    // ("Stars" gives "StarsHeader"), the names in the chosen order, then the extra items.
    bool LoadImpl() override {
        ++loads;
        auto section = AddSection(Title + "Header");
        // A copy is reversed, never names_ itself; otherwise two loads in order 1 would undo each
        // other. With the stars, order 1 gives Deneb, Capella, Betelgeuse, Altair.
        std::vector<std::string> order = names_;
        if (currentSortingMode == 1) std::reverse(order.begin(), order.end());
        for (auto& n : order) section->AddItem(Make(n));
        // The extra items follow the names and are not reversed. They are the same shared objects
        // after a reload, while the named rows are made afresh, so a pointer to a named item from
        // an earlier load is not the one in the list.
        for (auto& extra : extraItems) section->AddItem(extra);
        return true;
    }
    static SearchItemPtr Make(const std::string& name) {
        auto item = std::make_shared<SearchItem>();
        item->displayName(Engine::Utf16::FromUtf8(name));
        item->name(Engine::Utf16::FromUtf8(name));
        item->comment(u"comment of " + Engine::Utf16::FromUtf8(name));
        return item;
    }
    int loads = 0;
    SearchItemList extraItems;

private:
    std::vector<std::string> names_, sorts_;
};

// Two tabs: "Stars" with two sort orders, and "Groups" whose one row,
// "Clusters", opens a child tab of its own. Typing filters the stars by prefix.
class FixtureProvider : public SearchProvider {
public:
    FixtureProvider() {
        stars =
            std::make_shared<NamesTab>("Stars", std::vector<std::string>{"Altair", "Betelgeuse", "Capella", "Deneb"},
                                       std::vector<std::string>{"SortName", "SortBright"});
        groups = std::make_shared<NamesTab>("Groups", std::vector<std::string>{});
        clusters = NamesTab::Make("Clusters");
        clusters->isSelectable(false);
        child = std::make_shared<NamesTab>("ClusterList", std::vector<std::string>{"Pleiades", "Hyades"});
        // The parent tab is passed as a raw pointer, so groups must already exist here; the
        // provider's own shared pointer keeps it alive.
        clusters->AddChildren(child, groups.get());
        // Added before the tab is loaded, because LoadImpl copies extraItems into the section at
        // that moment.
        groups->extraItems.push_back(clusters);
        Tabs = {stars, groups};
    }
    // Both outputs are emptied first, and found stays empty. An empty text matches every star
    // through the rfind test. "Ca" finds Capella there as well, while "ca" fails it and matches
    // through the comparison that ignores case. The length test ahead of that comparison stops
    // std::equal from reading past the end of a name shorter than the text.
    void FilterItems(const std::u16string& text, SearchItemList& result, FoundedTextMap& found) override {
        result.clear();
        found.clear();
        // Goes through the items the Stars tab holds now, so matches come out in that tab's
        // current sort order, and there are none if it holds no items.
        for (auto& item : stars->Items())
            if (item->displayName().rfind(text, 0) == 0 ||
                (!text.empty() && item->displayName().size() >= text.size() &&
                 std::equal(text.begin(), text.end(), item->displayName().begin(),
                            [](char16_t a, char16_t b) { return std::tolower(a) == std::tolower(b); })))
                result.push_back(item);
    }
    // Accepts any item and notes its name, so a test can check what was chosen and in what order.
    bool SelectItem(const SearchItemPtr& item) override {
        selected.push_back(Engine::Utf16::ToUtf8(item->displayName()));
        return true;
    }
    std::shared_ptr<NamesTab> stars, groups, child;
    SearchItemPtr clusters;
    std::vector<std::string> selected;
};

// Counts interface clicks and ignores every other request; both volumes read 1 whatever is set.
class ClickCounter : public Morvane::IAudio {
public:
    int clicks = 0;
    float Volume() const override { return 1; }
    void Volume(float) override {}
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string&) override {}
    void PlayOneMusicOfCategory(const std::string&) override {}
    void PlayClick() override { ++clicks; }
    void StopMusic() override {}
    void StopSound() override {}
};

// These paths work as keys: Register ties a builder to each, and MakePage and MakeSearchView hand
// the same constants to the lists and the sort bar.
inline constexpr const char* kRow = "Tests/Search/Row";
inline constexpr const char* kDetails = "Tests/Search/Details";
inline constexpr const char* kHeader = "Tests/Search/Header";
inline constexpr const char* kIcon = "Tests/Search/Icon";
inline constexpr const char* kSortLeft = "Tests/Search/SortLeft";
inline constexpr const char* kSortCenter = "Tests/Search/SortCenter";
inline constexpr const char* kSortRight = "Tests/Search/SortRight";

// The name of the child that tells which template a node was made from.
inline std::string Marker(const std::string& path) { return "From " + path.substr(path.rfind('/') + 1); }

// Makes a named child of parent carrying one T and returns that component, which the new node
// holds. Without a design size the control stays at zero size, which suits those anchored to both
// sides.
template <class T>
T* Add(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 design = {}) {
    auto* c = Engine::SceneObject::Create(name, &parent)->AddComponent<T>();
    c->forcedScale = 1;
    c->DesignSize = design;
    return c;
}

// Templates the screen is made of; `decorate` may dress each made control
// (fonts, pictures) for a drawn test.
struct Templates {
    // Has to be set before Register, which takes a copy; a later change does not reach builders
    // already registered.
    std::function<void(Engine::SceneObject&, const std::string& kind)> decorate;

    void Register() {
        // The builders capture this copy and not the Templates object, so they do not depend on
        // its lifetime. Whatever the function itself captures must still outlive them.
        auto dress = decorate;
        Engine::Template::RegisterBuilder(kRow, [dress](Engine::SceneObject& r) {
            auto* title = Add<SpriteText>(r, "Title", {200, 20});
            // A row that still reads "unfilled" was made but never given an item's title.
            title->Text("unfilled");
            auto* comment = Add<SpriteText>(r, "Comment", {200, 14});
            auto* bottom = Add<Control>(r, "SeparatorBottom", {200, 1});
            auto* row = r.AddComponent<ListItem>();
            row->forcedScale = 1;
            row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
            row->_title = title;
            row->_comment = comment;
            row->_separatorBottom = bottom;
            // Called last, when the children exist and the row's fields point at them, so the
            // decorator can look parts up by name.
            if (dress) dress(r, "row");
        });
        Engine::Template::RegisterBuilder(kDetails, [dress](Engine::SceneObject& r) {
            auto* d = r.AddComponent<ListItemDetails>();
            d->forcedScale = 1;
            d->DesignSize = {24, 24};
            auto* group = Add<Button>(r, "Group", {24, 24});
            d->detailsControls[1] = group;
            if (dress) dress(r, "details");
        });
        Engine::Template::RegisterBuilder(kHeader, [dress](Engine::SceneObject& r) {
            Add<SpriteText>(r, "title", {200, 16});
            r.AddComponent<Control>()->forcedScale = 1;
            if (dress) dress(r, "header");
        });
        Engine::Template::RegisterBuilder(kIcon, [dress](Engine::SceneObject& r) {
            auto* s = r.AddComponent<Sprite>();
            s->forcedScale = 1;
            s->DesignSize = {24, 24};
            if (dress) dress(r, "icon");
        });
        // The three sort templates are alike except for the marker child. Both captures are by
        // value, since the builders run long after this loop is over.
        for (const char* path : {kSortLeft, kSortCenter, kSortRight})
            Engine::Template::RegisterBuilder(path, [dress, path](Engine::SceneObject& r) {
                for (const char* look : {"off", "on"})
                    Add<Control>(r, look)->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
                Add<SpriteText>(r, "Label", {60, 16});
                // For kSortLeft the child is called "From SortLeft", which lets a test tell the
                // left, centre and right buttons apart.
                Add<Control>(r, Marker(path));
                auto* b = r.AddComponent<CheckBox>();
                b->forcedScale = 1;
                if (dress) dress(r, "sort");
            });
        // Registered under a literal path because MakeSearchView sets no template on the tab bar;
        // the tab boxes come from here, and a label added by the decorator shows up in them.
        Engine::Template::RegisterBuilder("Templates/Interface/CheckBox", [dress](Engine::SceneObject& r) {
            Add<Control>(r, "off");
            Add<Control>(r, "on");
            auto* b = r.AddComponent<CheckBox>();
            b->forcedScale = 1;
            b->DesignSize = {40, 30};
            if (dress) dress(r, "tab");
        });
    }
    // Drops the whole template cache, not just the entries above. Both test fixtures call it on
    // destruction, because their decorators capture the fixture and must not be called once it is
    // gone.
    static void Unregister() { Engine::Template::ClearCache(); }
};

// One page: a query bar with its field and back button, a navigation bar
// with back, close and title, and the list.
inline SearchTabView* MakePage(Engine::SceneObject& panel, const std::string& name) {
    // The page is given no pointers to its field, buttons or list, so the child names are what
    // links them to SearchTabView; renaming a node here breaks that link.
    auto* pageNode = Engine::SceneObject::Create(name, &panel);
    auto* edit = Add<Control>(*pageNode, "EditBar", {0, 30});
    edit->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    auto* field = Add<EditText>(*edit->sceneObject(), "EditField", {200, 30});
    field->viaGUI = false;
    Add<Button>(*edit->sceneObject(), "BackButton", {30, 30});
    auto* nav = Add<Control>(*pageNode, "NavigationBar", {0, 30});
    nav->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    Add<Button>(*nav->sceneObject(), "BackButton", {30, 30});
    Add<Button>(*nav->sceneObject(), "CloseButton", {30, 30});
    Add<SpriteText>(*nav->sceneObject(), "Title", {120, 20});
    auto* list = Add<SearchList>(*pageNode, "List");
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Keeps the top of the list clear of the navigation bar, which is 30 high.
    list->BorderMax.y = 30;
    list->_itemTemplate = kRow;
    list->_groupTemplate = kDetails;
    list->_headerTemplate = kHeader;
    list->_iconTemplate = kIcon;
    auto* page = pageNode->AddComponent<SearchTabView>();
    page->forcedScale = 1;
    page->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    return page;
}

// The whole screen under parent, inactive until the caller opens it.
inline SearchView* MakeSearchView(Engine::SceneObject* parent, ISearchProvider* provider) {
    auto* node = Engine::SceneObject::Create("Search", parent);
    node->SetActive(false);
    // Two full pages are needed because a slide shows the old tab and the new one at once: one
    // starts as the current page, the other as the next.
    auto* a = MakePage(*node, "PageA");
    auto* b = MakePage(*node, "PageB");
    auto* tabBar = Add<TabControl>(*node, "TabBar", {240, 30});
    tabBar->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    auto* sort = Add<SortView>(*node, "Sort", {240, 24});
    sort->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    sort->BorderMax.y = 30; // under the navigation area
    sort->sortButtonLeftTemplate = kSortLeft;
    sort->sortButtonCenterTemplate = kSortCenter;
    sort->sortButtonRightTemplate = kSortRight;
    auto* nav = Add<Control>(*node, "NavClip", {0, 30});
    nav->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    auto* view = node->AddComponent<SearchView>();
    view->forcedScale = 1;
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    view->_currentTab = a;
    view->_nextTab = b;
    view->_tabBar = tabBar;
    view->_sortView = sort;
    view->_navClippingPanel = nav;
    view->_openingTime = 0.05f; // an instant panel never leaves alpha 0

    view->_animationTime = 0.3f;
    // With a linear curve the shift follows elapsed time, so a test can work out where a slide
    // stands after a number of frames.
    view->animationCurve = Morvane::MathLib::Curve::Linear;
    // Handed over last, when the pages, bars and timings are in place, so the view is complete
    // before it meets the provider's tabs.
    view->SearchProvider(provider);
    return view;
}

} // namespace SearchViewSupport
