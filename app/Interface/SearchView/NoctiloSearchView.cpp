/*
 * Runs the sky search panel on top of the shared search screen and keeps its navigation state in
 * step with the open tab. SetState takes a state, points the provider's icon callback at this view
 * and reopens the saved tab, or leaves that for after the first frame if the view is not
 * initialised yet. DidOpen then searches for the state's text, if there is one. Opening or
 * switching a tab writes it back to the state as three indices, which TabToIndex makes and
 * IndexToTab reads. The Reset methods bring tab bar, list, text and sorting back to one tab.
 */
#include "app/Interface/SearchView/NoctiloSearchView.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchTab.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Noctilo {

std::function<NoctiloSearchProvider*()> NoctiloSearchView::ProviderSource;

// Null when no provider is set and also when it is of another type, so callers test the result
// before they use it.
NoctiloSearchProvider* NoctiloSearchView::Provider() const {
    return dynamic_cast<NoctiloSearchProvider*>(SearchProvider());
}

void NoctiloSearchView::Awake() {
    // The provider is put in place before the base Awake runs, and one that was set earlier is
    // kept. ProviderSource is tested first because calling an empty std::function throws.
    if (ProviderSource && !SearchProvider()) SearchProvider(ProviderSource());
    SearchView::Awake();
}

void NoctiloSearchView::FirstFrame() {
    SearchView::FirstFrame();
    initialized_ = true;
    // The waiting action runs from the dispatcher, not inside FirstFrame, and the Ref turns it
    // into nothing if the view is gone by then.
    Dispatcher::Add([self = Engine::Ref<NoctiloSearchView>(this)] {
        if (!self) return;
        // Taken out of the member before the call, so an action that stores a new one does not
        // have it wiped afterwards. The member is set to null as well because a moved-from
        // std::function has unspecified content.
        auto action = std::move(self->actionAfterInitialization_);
        self->actionAfterInitialization_ = nullptr;
        if (action) action();
    });
}

void NoctiloSearchView::CreateCheckBoxes() {
    SearchView::CreateCheckBoxes();
    for (const auto& [box, tab] : _checkBoxToTab) {
        if (!box || !tab) continue;
        // The sky's bar is one row across the bottom: the boxes share its height.
        auto* control = const_cast<Interface::CheckBox*>(box);
        control->BorderMin.y = 0;
        const std::string title = Localization::Localize(tab->Title);
        // Other texts inside the box are left as they are; the title goes to objects named Label.
        for (auto* label : box->sceneObject()->GetComponentsInDescendants<Interface::SpriteText>(true))
            if (label->sceneObject()->name() == "Label") label->Text(title);
    }
}

void NoctiloSearchView::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    navigationState_ = std::dynamic_pointer_cast<SearchPanelState>(state);
    // This replaces whatever callback the provider held before, so its icon updates go to the view
    // that got its state last. The Ref makes a call after this view is gone do nothing.
    if (auto* provider = Provider())
        provider->ChangeSearchItemInfo = [self = Engine::Ref<NoctiloSearchView>(this)](
                                             const Interface::SearchItemPtr& item, Interface::Control* icon) {
            if (self) self->ChangeSearchItemInfo(item, icon);
        };
    // Copied before ResetTab, which ends in OnSearchTab and so overwrites OpenedTab in this same
    // state object.
    const auto saved = navigationState_ ? navigationState_->OpenedTab : std::nullopt;
    const bool noText = !navigationState_ || !navigationState_->SearchText || navigationState_->SearchText->empty();
    if (initialized_ && noText) ResetTab();
    // A text to search for takes precedence: the saved tab is then not reopened, and DidOpen
    // starts the search.
    if (noText && saved) {
        if (initialized_) OpenTabFromState(*saved);
        else actionAfterInitialization_ = [this, tab = *saved] { OpenTabFromState(tab); };
    }
    if (ready) ready();
}

void NoctiloSearchView::DidOpen() {
    SearchView::DidOpen();
    if (navigationState_ && navigationState_->SearchText && !navigationState_->SearchText->empty()) {
        // The text is converted before the reset destroys it, and cleared before the search so
        // that a later DidOpen with the same state does not search again.
        const std::string text = Engine::Utf16::ToUtf8(*navigationState_->SearchText);
        navigationState_->SearchText.reset();
        SearchByText(text);
    }
}

// Goes one step back in the navigation stack, whereas the close button leaves for the main screen.
void NoctiloSearchView::Close() {
    if (auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>()) navigation->Back();
}

void NoctiloSearchView::OnCloseButtonPressed() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>())
        navigation->BackToMainScreen();
}

void NoctiloSearchView::OpenTab(const std::shared_ptr<Interface::SearchTab>& tab, bool moveLeft, bool animated) {
    SearchView::OpenTab(tab, moveLeft, animated);
    // A tab without an index stores nullopt here, so the state does not go on naming the tab that
    // was open before.
    if (navigationState_) navigationState_->OpenedTab = TabToIndex(tab.get());
}

void NoctiloSearchView::OnSearchTab(Interface::TabControl* tabBar, Interface::Button* box, bool logAnalytics) {
    SearchView::OnSearchTab(tabBar, box, logAnalytics);
    // The tab is not among the arguments, so it is read from the current list after the base has
    // handled the switch.
    auto* list = CurrentList();
    if (navigationState_ && list) navigationState_->OpenedTab = TabToIndex(list->Tab.get());
}

// Finds the tab by pointer. The second top-level tab gives {1, -1, 0}; a child tab under the
// fourth row of that tab's first section gives {1, 0, 3}. A null tab, a missing provider or a tab
// that is not found gives nullopt.
std::optional<SearchTabIndex> NoctiloSearchView::TabToIndex(const Interface::SearchTab* tab) const {
    auto* provider = Provider();
    if (!tab || !provider) return std::nullopt;
    const auto indexOf = [&](const Interface::SearchTab* t) -> std::int32_t {
        for (size_t k = 0; k < provider->Tabs.size(); ++k)
            if (provider->Tabs[k].get() == t) return static_cast<std::int32_t>(k);
        return -1;
    };
    if (tab->IsRoot()) {
        const std::int32_t i = indexOf(tab);
        return i < 0 ? std::nullopt : std::optional<SearchTabIndex>(SearchTabIndex{i, -1, 0});
    }
    const Interface::SearchTab* parent = tab->Parent;
    // Three numbers can describe one level of nesting, so a tab whose parent is not itself
    // top-level has no index.
    const std::int32_t i = parent && parent->IsRoot() ? indexOf(parent) : -1;
    if (i < 0) return std::nullopt;
    for (size_t s = 0; s < parent->NumSections(); ++s) {
        const auto& items = parent->Item(s)->DirectItems();
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k]->Children().get() == tab)
                return SearchTabIndex{i, static_cast<std::int32_t>(s), static_cast<std::int32_t>(k)};
    }
    return std::nullopt;
}

// Reads {1, 0, 3} as top-level tab 1, section 0, row 3, and returns the tab below that row. The
// contents may have changed since the index was stored, so section and row are checked against the
// present sizes and give null when out of range.
std::shared_ptr<Interface::SearchTab> NoctiloSearchView::IndexToTab(const SearchTabIndex& index) const {
    auto* provider = Provider();
    if (!provider) return nullptr;
    auto tab = provider->GetTab(index[0]);
    // A negative section marks a top-level tab, and the third number is then ignored.
    if (!tab || index[1] < 0) return tab;
    if (static_cast<size_t>(index[1]) >= tab->NumSections()) return nullptr;
    const auto& section = *tab->Item(static_cast<size_t>(index[1]));
    if (index[2] < 0 || static_cast<size_t>(index[2]) >= section.NumItems()) return nullptr;
    return section.Item(static_cast<size_t>(index[2]))->Children();
}

void NoctiloSearchView::OpenTabFromState(const SearchTabIndex& index) {
    auto tab = IndexToTab(index);
    if (!tab) return;
    if (tab->IsRoot()) return ResetCurrentTabs(tab);
    auto* provider = Provider();
    // Parent is a raw pointer while ResetTabBar wants the shared one, so the owner is looked up
    // among the provider's tabs. If none matches, parent stays null and the bar falls back to the
    // first tab.
    std::shared_ptr<Interface::SearchTab> parent;
    if (provider)
        for (const auto& t : provider->Tabs)
            if (t.get() == tab->Parent) parent = t;
    // A child tab has no box of its own to select, so the bar shows its parent before the child
    // opens without animation.
    ResetTabBar(parent);
    OpenTab(tab, true, false);
}

void NoctiloSearchView::ResetTab() {
    auto* list = CurrentList();
    if (!list || !list->Tab) return;
    auto* provider = Provider();
    // From a child tab that is not searchable, the view first goes to the first top-level tab
    // without animation, and then the common reset follows.
    if (!list->Tab->IsRoot() && !list->Tab->IsSearchable && provider && provider->GetTab(0))
        OpenTab(provider->GetTab(0), false, false);
    ResetCurrentTabs(nullptr);
}

// Makes the given tab, or the first one for null, current and clears what the user did there.
// Nothing changes if the tab has no box in the bar.
void NoctiloSearchView::ResetCurrentTabs(const std::shared_ptr<Interface::SearchTab>& tab) {
    Interface::CheckBox* box = ResetTabBar(tab);
    if (!box) return;
    OnSearchTab(_tabBar, box, false);
    ResetText();
    ScrollToStart();
    ResetContent();
    // The list is fetched again here because OnSearchTab may have changed which one is current.
    if (auto* list = CurrentList()) UpdateSortView(list->Tab.get());
    ResetDefaultMinInset();
}

// Selects the tab's box and returns it without opening the tab, which is left to the caller. Null
// stands for the first tab; the result is null if the wanted tab has no box.
Interface::CheckBox* NoctiloSearchView::ResetTabBar(const std::shared_ptr<Interface::SearchTab>& tab) {
    auto* provider = Provider();
    const auto wanted = tab ? tab : (provider ? provider->GetTab(0) : nullptr);
    if (!wanted) return nullptr;
    for (const auto& [box, boxTab] : _checkBoxToTab)
        if (boxTab == wanted) {
            auto* check = const_cast<Interface::CheckBox*>(box);
            if (_tabBar) _tabBar->SelectElement(check, false);
            return check;
        }
    return nullptr;
}

// Swaps the left icon of the row that shows this very item, compared by pointer, in the current
// list. An item that is not in the open tab is ignored.
void NoctiloSearchView::ChangeSearchItemInfo(const Interface::SearchItemPtr& item, Interface::Control* icon) {
    auto* list = CurrentList();
    if (!list || !list->Tab || !item) return;
    for (size_t s = 0; s < list->Tab->NumSections(); ++s) {
        const auto& items = list->Tab->Item(s)->DirectItems();
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k] != item) continue;
            auto* row = dynamic_cast<Interface::ListItem*>(list->GetItem(static_cast<int>(s), static_cast<int>(k)));
            // Leaving here keeps the old icon, so it is not destroyed unless there is a new one to
            // take its place.
            if (!row || !icon) return;
            if (auto* old = row->Left()) Engine::Object::Destroy(old->sceneObject());
            row->Left(icon);
            const Interface::Styles& styles = Interface::Styles::Instance();
            // Colours are applied once the icon is in the row, by looking up each colour key in
            // the current styles.
            Interface::UIUtils::ColorizeRecursively(icon->sceneObject(),
                                                    [&](const std::string& key) { return styles.ColorByKey(key); });
            return;
        }
    }
}

} // namespace Morvane::Noctilo
