/*
 * Makes the search screen's components known to the template loader and opens the panel. Register
 * lists each component with the fields a template may set, and PointerField adds those that refer
 * to other components. The opening functions build a SearchPanelState, either carried over from a
 * minimised search panel or made from a text, and OpenWithState hands it to the navigation manager
 * together with the panel template. Register has to run before a template that uses these types is
 * loaded.
 */
#include "app/Interface/SearchView/SearchViewTypes.h"

#include <string>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/SearchView/ListItemSearch.h"
#include "app/Interface/SearchView/ListItemSearchInfo.h"
#include "app/Interface/SearchView/ListItemSearchInfoControl.h"
#include "app/Interface/SearchView/NoctiloSearchView.h"
#include "app/Interface/SearchView/SearchPanelState.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/Search/SearchList.h"
#include "common/Interface/Search/SearchTabView.h"
#include "common/Interface/Search/SortView.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Noctilo {

namespace {

using Engine::ComponentRegistry;
using Engine::FieldContext;
using Engine::Json;

// A plain pointer member read as {"ref": "path"} (or null), resolved once the
// whole template is built, and carried over to copies like a Ref.
template <class T, class M>
std::function<bool(T&, const Json&, FieldContext&)> ReadPointer(M* T::*member) {
    // Checks the form of the value at once and leaves the lookup for later. The member starts as
    // null, so it never holds an uninitialised pointer, even if the value is malformed or the
    // reference is broken.
    return [member](T& owner, const Json& j, FieldContext& ctx) {
        owner.*member = nullptr;
        if (j.is_null()) return true;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"} or null");
            return false;
        }
        T* self = &owner;
        // The target may come later in the template than its owner, hence the delay. The JSON is
        // captured by value because it must last until then, while self is a plain pointer, so the
        // owner must stay at its address.
        ctx.Defer([j, self, member](FieldContext& c) {
            std::string componentName;
            bool isNull = false;
            Engine::SceneObject* o = Engine::detail::ResolveReference(j, c, componentName, isNull);
            if (!o) return;
            // A reference that names no component takes the object's M; otherwise the named
            // component is found and must also be an M. Failing either way reports an error and
            // leaves the member null.
            M* target = componentName.empty()
                            ? o->GetComponent<M>()
                            : dynamic_cast<M*>(Engine::detail::FindComponentByTypeName(*o, componentName));
            if (!target) c.Error("broken reference '" + j["ref"].get<std::string>() + "': no such component");
            self->*member = target;
        });
        return true;
    };
}

// Decides what a copied component points to. If a row and its label are copied together, the new
// row's _label points to the new label, as the map leads from each original to its copy. A target
// outside the copied tree is not in the map, so the copy shares it with the original. Null stays
// null.
template <class T, class M>
std::function<void(const T&, T&, const Engine::CopyMap&)> CopyPointer(M* T::*member) {
    return [member](const T& src, T& dst, const Engine::CopyMap& map) {
        M* p = src.*member;
        // The map is keyed by Engine::Object, so the pointer is cast to that base before the
        // lookup.
        auto it = p ? map.find(dynamic_cast<const Engine::Object*>(p)) : map.end();
        dst.*member = it == map.end() ? p : dynamic_cast<M*>(it->second);
    };
}

// Callers spell out T and M. For a member inherited from a base class, the compiler would deduce
// the base as T, which would not match the builder's type.
template <class T, class M>
void PointerField(ComponentRegistry::Builder<T>& builder, const char* name, M* T::*member) {
    builder.Field(name, ReadPointer<T, M>(member), CopyPointer<T, M>(member));
}

void RegisterSearchScreen() {
    using namespace Interface;
    ComponentRegistry::Register<SearchTabView>("Morvane.Interface.SearchTabView").Inherit<Control>();
    ComponentRegistry::Register<SearchList>("Morvane.Interface.SearchList")
        .Inherit<ListControl>()
        .Field("_itemTemplate", &SearchList::_itemTemplate)
        .Field("_headerTemplate", &SearchList::_headerTemplate)
        .Field("_groupTemplate", &SearchList::_groupTemplate)
        .Field("_iconTemplate", &SearchList::_iconTemplate);

    ComponentRegistry::Register<SortView>("Morvane.Interface.SortView")
        .Inherit<Control>()
        .Field("sortButtonLeftTemplate", &SortView::sortButtonLeftTemplate)
        .Field("sortButtonCenterTemplate", &SortView::sortButtonCenterTemplate)
        .Field("sortButtonRightTemplate", &SortView::sortButtonRightTemplate);

    auto view = ComponentRegistry::Register<NoctiloSearchView>("Morvane.Noctilo.NoctiloSearchView");
    // The member is inherited, so its pointer has the base class's type; the cast turns it into
    // one of NoctiloSearchView, which this builder works with.
    view.Inherit<Panel>().Field("_animationTime",
                                static_cast<float NoctiloSearchView::*>(&NoctiloSearchView::_animationTime));
    PointerField<NoctiloSearchView, SearchTabView>(view, "_currentTab", &NoctiloSearchView::_currentTab);
    PointerField<NoctiloSearchView, SearchTabView>(view, "_nextTab", &NoctiloSearchView::_nextTab);
    PointerField<NoctiloSearchView, TabControl>(view, "_tabBar", &NoctiloSearchView::_tabBar);
    PointerField<NoctiloSearchView, Control>(view, "_navClippingPanel", &NoctiloSearchView::_navClippingPanel);
    PointerField<NoctiloSearchView, SortView>(view, "_sortView", &NoctiloSearchView::_sortView);

    auto row = ComponentRegistry::Register<ListItemSearch>("Morvane.Noctilo.ListItemSearch");
    row.Inherit<ListItem>().Field("_minBorder", &ListItemSearch::_minBorder);
    PointerField<ListItemSearch, SpriteText>(row, "_title", &ListItemSearch::_title);
    PointerField<ListItemSearch, SpriteText>(row, "_comment", &ListItemSearch::_comment);
    PointerField<ListItemSearch, Control>(row, "_separatorBottom", &ListItemSearch::_separatorBottom);
    PointerField<ListItemSearch, ListItemSearchInfo>(row, "_info", &ListItemSearch::_info);

    auto info = ComponentRegistry::Register<ListItemSearchInfo>("Morvane.Noctilo.ListItemSearchInfo");
    info.Inherit<Control>()
        .Field("_spacing12Hour", &ListItemSearchInfo::_spacing12Hour)
        .Field("_spacing24Hour", &ListItemSearchInfo::_spacing24Hour);
    PointerField<ListItemSearchInfo, ListItemSearchInfoControl>(info, "_altitude", &ListItemSearchInfo::_altitude);
    PointerField<ListItemSearchInfo, ListItemSearchInfoControl>(info, "_rise", &ListItemSearchInfo::_rise);
    PointerField<ListItemSearchInfo, ListItemSearchInfoControl>(info, "_set", &ListItemSearchInfo::_set);

    auto part = ComponentRegistry::Register<ListItemSearchInfoControl>("Morvane.Noctilo.ListItemSearchInfoControl");
    part.Inherit<Control>();
    PointerField<ListItemSearchInfoControl, Sprite9>(part, "_icon", &ListItemSearchInfoControl::_icon);
    PointerField<ListItemSearchInfoControl, SpriteText>(part, "_label", &ListItemSearchInfoControl::_label);
}

} // namespace

void SearchViewTypes::Register() { RegisterSearchScreen(); }

// Carries text and tab over if the top panel is a minimised search panel. The values are copied
// into a new state, so changes made by the panel that opens next do not reach the old one. In any
// other case the panel starts with an empty state.
std::shared_ptr<SearchPanelState> SearchViewTypes::NextState() {
    auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>();
    auto* top = navigation ? dynamic_cast<NoctiloSearchView*>(navigation->TopPanel()) : nullptr;
    if (top && top->IsMinimized() && top->NavigationState())
        return std::make_shared<SearchPanelState>(top->NavigationState()->SearchText,
                                                  top->NavigationState()->OpenedTab);
    return std::make_shared<SearchPanelState>();
}

namespace {

// False means that nothing was opened, because the navigation manager or the template is not
// available. True means that the request was passed on.
bool OpenWithState(std::shared_ptr<SearchPanelState> state) {
    auto* navigation = ServiceInitializer::Instance<Navigation::NavigationManager>();
    if (!navigation) {
        Engine::Debug::LogError("SearchViewTypes.OpenSearchPanel: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(SearchViewTypes::kPanelTemplate);
    if (!original) return false;
    // The template is set before Open, so the manager has the panel to build when the state
    // arrives.
    navigation->SetPanelTemplate<NoctiloSearchView>(original);
    navigation->Open(std::move(state));
    return true;
}

} // namespace

bool SearchViewTypes::OpenSearchPanel() { return OpenWithState(NextState()); }

// Does not use NextState, so the tab of a minimised panel is not carried over. An empty text gives
// a state with no text at all, and the panel then opens without searching.
bool SearchViewTypes::OpenSearchPanelFor(const std::string& text) {
    return OpenWithState(text.empty() ? std::make_shared<SearchPanelState>()
                                      : std::make_shared<SearchPanelState>(Engine::Utf16::FromUtf8(text)));
}

} // namespace Morvane::Noctilo
