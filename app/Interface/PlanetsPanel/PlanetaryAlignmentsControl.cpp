/*
 * Shows planetary alignments as a sectioned list under a navigation bar. The control subscribes to
 * a provider's two data signals, which merely raise a flag; the next layout pass sees the flag and
 * has the list rebuilt. The list takes its counts and years from the provider, builds rows from
 * templates, and adds a placeholder to an empty section and a load-more row at the very end. Its
 * scroll position is kept in the shared panel state, so that it outlives rebuilds. Row counts, row
 * heights and row creation must agree on which index is which kind of row.
 */
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsControl.h"

#include <algorithm>
#include <string>

#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsListItem.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetaryAlignmentsProvider.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

// Stays silent when there is no audio service.
void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

// Serves the header, no-items and load-more rows, which call it after their texts are set.
void Style(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

// The height a template's root control is authored at; 0 when there is none.
float AuthoredHeight(const std::shared_ptr<const Engine::Template>& original) {
    if (!original) return 0;
    // A throwaway copy is made just to read its height, and destroyed at once so that it does not
    // stay in the scene.
    auto* node = Engine::Instantiate(original);
    if (!node) return 0;
    auto* control = node->GetComponent<Interface::Control>();
    const float height = control ? control->DesignSize.y : 0;
    Engine::Object::DestroyImmediate(node);
    return height;
}

} // namespace

void PlanetaryAlignmentsHeader::Awake() {
    Control::Awake();
    _prevYear = PartAt<Interface::SpriteText>(sceneObject(), "PrevYear");
    _nextYear = PartAt<Interface::SpriteText>(sceneObject(), "NextYear");
}

void PlanetaryAlignmentsHeader::SetState(const std::string& prevYear, const std::string& nextYear) {
    // A template may lack either label; the other year is still shown.
    if (_prevYear) _prevYear->Text(prevYear);
    if (_nextYear) _nextYear->Text(nextYear);
}

void PlanetaryAlignmentsList::Awake() {
    Interface::ListControl::Awake();
    mouseControl = true;
    Init();
}

void PlanetaryAlignmentsList::Init() {
    // Reached from Awake and from PlanetaryAlignmentsControl::SetState, whichever comes first. The
    // guard keeps the orientation subscription single, as there is room for one id to give back in
    // OnDestroy.
    if (_init) return;
    _init = true;
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    _headerTemplate = Engine::Template::Load(kHeaderTemplate);
    _itemTemplate = Engine::Template::Load(kItemTemplate);
    _loadMoreTemplate = Engine::Template::Load(kLoadMoreTemplate);
    _noItemsTemplate = Engine::Template::Load(kNoItemsTemplate);
    // Measured once here, so the space methods can answer before a row exists. A template that did
    // not load counts as height 0.
    headerHeight_ = AuthoredHeight(_headerTemplate);
    itemHeight_ = AuthoredHeight(_itemTemplate);
    loadMoreHeight_ = AuthoredHeight(_loadMoreTemplate);
    noItemsHeight_ = AuthoredHeight(_noItemsTemplate);
    // A turn of the device makes the rows anew at the new width; the position is kept in the state.
    orientationSubscription_ = Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] {
        // The cached section count stays, since a turn changes the width and not the data.
        ResetContent();
        if (_planetsPanelState) ScrollToPos(_planetsPanelState->ScrollPositionAlignmentsList, false, false);
    });
}

void PlanetaryAlignmentsList::OnDestroy() {
    // Asks for an existing instance first, so that teardown does not call Instance() when the
    // singleton is gone.
    if (orientationSubscription_ >= 0 && Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    Interface::ListControl::OnDestroy();
}

void PlanetaryAlignmentsList::SetProvider(IPlanetaryAlignmentsProvider* provider,
                                          std::shared_ptr<PlanetsPanelIconsLoader> icons) {
    // The provider is a plain pointer that the list does not own, so it has to outlive its use
    // here. The icon loader is shared: the list's hold keeps it alive for the rows, which receive
    // a bare pointer to it in CreateItem.
    _alignmentsProvider = provider;
    _iconsLoader = std::move(icons);
}

void PlanetaryAlignmentsList::UpdateControl() {
    // The cache must be dropped before the reset, or the new content would be built with the old
    // number of sections. Without a state the list returns to the top.
    _sectionCount = -1;
    ResetContent();
    ScrollToPos(_planetsPanelState ? _planetsPanelState->ScrollPositionAlignmentsList : 0, false, false);
}

void PlanetaryAlignmentsList::OnLayout() {
    Interface::ListControl::OnLayout();
    // Saved after the base layout so that it includes any scrolling done there; UpdateControl and
    // the orientation handler read it back.
    if (_planetsPanelState) _planetsPanelState->ScrollPositionAlignmentsList = scrollPosition;
}

int PlanetaryAlignmentsList::SectionCount() {
    // A negative value means not yet counted. At least one section is reported, so an absent or
    // empty provider still gives the no-items and load-more rows.
    if (_sectionCount < 0)
        _sectionCount = std::max(_alignmentsProvider ? _alignmentsProvider->AlignmentSectionsCount() : 0, 1);
    return _sectionCount;
}

int PlanetaryAlignmentsList::AlignmentsIn(int section) const {
    return _alignmentsProvider ? _alignmentsProvider->GetAlignmentsCount(section) : 0;
}

int PlanetaryAlignmentsList::ItemCount(int section) {
    // An empty section still takes one row for the no-items text, and the last section one more
    // for load-more. With 3 alignments the last section has 4 rows and an earlier one 3; with none
    // they have 2 and 1.
    return std::max(AlignmentsIn(section), 1) + (IsLastSection(section) ? 1 : 0);
}

// The first section has no header, in step with CreateHeader, which returns null for it.
float PlanetaryAlignmentsList::GetHeaderSpace(int section) { return section == 0 ? 0 : headerHeight_; }

float PlanetaryAlignmentsList::GetItemSpace(int section, int index) {
    // These cases follow the order used in CreateItem. In a last section with 3 alignments, rows 0
    // to 2 get the item height plus the gap and row 3 the load-more height. In an earlier section
    // row 2 is the last and gets no gap. When the last section is empty, row 0 has no gap of its
    // own, so load-more adds it.
    const bool none = AlignmentsIn(section) == 0;
    if (index == 0 && none) return noItemsHeight_;
    const bool lastRow = index + 1 == ItemCount(section);
    if (lastRow && IsLastSection(section)) return loadMoreHeight_ + (none ? _itemSpace : 0);
    return itemHeight_ + (lastRow ? 0 : _itemSpace);
}

float PlanetaryAlignmentsList::GetItemWidth() {
    const float width = get_size(true).x;
    // Portrait and square screens use the full width. In landscape a width of 900 gives 600, or
    // _minWidth if that is larger.
    if (Engine::Screen::height() >= Engine::Screen::width()) return width;
    return std::max(width * 2 / 3, _minWidth);
}

Interface::Control* PlanetaryAlignmentsList::Make(const char* path,
                                                  const std::shared_ptr<const Engine::Template>& original) {
    // The template is already loaded; the path serves the log line alone.
    auto* node = original ? Engine::Instantiate(original, sceneObject()->transform()) : nullptr;
    auto* control = node ? node->GetComponent<Interface::Control>() : nullptr;
    if (!control) {
        Engine::Debug::LogError(std::string("PlanetaryAlignmentsList: no row in ") + path);
        // A node without a control is removed, so that it does not linger as a child of the list.
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    control->Anchor[0] = Interface::Control::CENTER;
    // The width is fixed when the row is made, which is why a turn of the device has to make the
    // rows again.
    control->DesignSize.x = GetItemWidth();
    return control;
}

Interface::Control* PlanetaryAlignmentsList::CreateHeader(int section) {
    if (section == 0 || !_alignmentsProvider) return nullptr;
    auto* control = Make(kHeaderTemplate, _headerTemplate);
    // A template root of another control type still yields a header, but without the years.
    auto* header = dynamic_cast<PlanetaryAlignmentsHeader*>(control);
    if (header)
        header->SetState(std::to_string(_alignmentsProvider->GetPreviousYear(section)),
                         std::to_string(_alignmentsProvider->GetNextYear(section)));
    if (control) Style(control->sceneObject());
    return control;
}

Interface::Control* PlanetaryAlignmentsList::CreateNoItems(int section) {
    auto* row = Make(kNoItemsTemplate, _noItemsTemplate);
    if (!row) return nullptr;
    // During an update only the last section reports a search; an earlier empty one says that it
    // has no items.
    const bool searching = IsLastSection(section) && _alignmentsProvider && _alignmentsProvider->IsUpdating();
    if (auto* text = PartAt<Interface::SpriteText>(row->sceneObject(), "Text"))
        text->Text(Localization::Localize(searching ? "PLANETS_PANEL_PLANETARY_ALIGNMENTS_PROCESSING_TEXT"
                                                    : "PLANETS_PANEL_PLANETARY_ALIGNMENTS_NO_ITEMS_TEXT"));
    Style(row->sceneObject());
    return row;
}

Interface::Control* PlanetaryAlignmentsList::CreateLoadMore() {
    auto* row = Make(kLoadMoreTemplate, _loadMoreTemplate);
    if (!row) return nullptr;
    auto* node = row->sceneObject();
    auto* text = PartAt<Interface::SpriteText>(node, "Text");
    auto* wheelNode = node->Find("WaitWheel");
    // The row takes its look from the provider's state at creation: the wheel during an update,
    // the text otherwise.
    const bool updating = _alignmentsProvider && _alignmentsProvider->IsUpdating();
    if (text) {
        text->Text(Localization::Localize("PLANETS_PANEL_PLANETARY_ALIGNMENTS_LOAD_MORE_TEXT"));
        text->sceneObject()->SetActive(!updating);
    }
    if (wheelNode) wheelNode->SetActive(updating);
    if (auto* button = PartAt<Interface::Button>(node, "Button")) {
        Engine::Ref<Interface::SpriteText> textRef = text;
        button->OnButtonClick.Subscribe([this, textRef, wheelNode](Interface::Button*) {
            PlayClick();
            // The row shows the wheel at once and never switches back by itself: the end of the
            // update leads to a rebuild, and CreateLoadMore then picks the text. As the signals
            // merely raise a flag, the row is not rebuilt from inside its own click handler.
            if (textRef) textRef->sceneObject()->SetActive(false);
            if (wheelNode) wheelNode->SetActive(true);
            if (_alignmentsProvider) _alignmentsProvider->UpdateData();
        });
    }
    Style(node);
    return row;
}

Interface::Control* PlanetaryAlignmentsList::CreateItem(int section, int index) {
    // Placeholder and load-more are sorted out first, so the index passed to the item below is a
    // real alignment of the section.
    if (index == 0 && AlignmentsIn(section) == 0) return CreateNoItems(section);
    if (IsLastSection(section) && index + 1 == ItemCount(section)) return CreateLoadMore();
    auto* item = dynamic_cast<PlanetaryAlignmentsListItem*>(Make(kItemTemplate, _itemTemplate));
    if (!item) return nullptr;
    // The list's own DateClicked is looked up at the time of the click, so it may be set after the
    // rows were made.
    item->DateClicked = [this](double jdUtc) {
        if (DateClicked) DateClicked(jdUtc);
    };
    item->SetState(_alignmentsProvider, _locationProvider, _iconsLoader.get(), section, index);
    return item;
}

void PlanetaryAlignmentsControl::Awake() {
    Control::Awake();
    _bar = PartAt<Interface::NavigationBar>(sceneObject(), "NavigationBar");
    _list = PartAt<PlanetaryAlignmentsList>(sceneObject(), "List");
    InitNavigationBar();
    if (_list) _list->DateClicked = [this](double jdUtc) { DateClicked.Raise(jdUtc); };
}

void PlanetaryAlignmentsControl::InitNavigationBar() {
    if (!_bar) return;
    // Initialised first, since the lookups below ask the bar for its slot controls.
    _bar->ForceInit();
    if (auto* back = _bar->GetLeftControl<Interface::Button>("BackButton"))
        back->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            ClosePlanetaryAlignments.Raise();
        });
    if (auto* title = _bar->GetCenterControl<Interface::SpriteText>("Title"))
        title->Text(Localization::Localize("PLANETS_PANEL_PLANETARY_ALIGNMENTS_TITLE_TEXT"));
    // Back and close raise different events, so an owner can react to them differently.
    if (auto* close = _bar->GetRightControl<Interface::Button>("CloseButton")) {
        close->sceneObject()->SetActive(true);
        close->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            ExitClick.Raise();
        });
    }
    Interface::UIUtils::ColorizeRecursively(
        _bar->sceneObject(), [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
}

void PlanetaryAlignmentsControl::SetProvider(IPlanetaryAlignmentsProvider* provider,
                                             std::shared_ptr<PlanetsPanelIconsLoader> icons) {
    // Must run while the old provider is still stored, because the subscription ids belong to its
    // signals.
    Unsubscribe();
    _alignmentsProvider = provider;
    if (_list) _list->SetProvider(provider, std::move(icons));
    if (!provider) return;
    // Subscribing before UpdateData catches a portion raised during that very call. The handlers
    // touch no controls, and several portions between two layout passes cost a single rebuild.
    portionSubscription_ = provider->DataPortionUpdated().Subscribe([this](int) { _needResetContent = true; });
    endSubscription_ = provider->DataUpdateEnded().Subscribe([this] { _needResetContent = true; });
    provider->UpdateData();
}

void PlanetaryAlignmentsControl::SetState(std::shared_ptr<PlanetsPanelState> state) {
    if (_list) {
        // The list may not have been awake yet, and rebuilding needs its templates and heights.
        // The state goes in before UpdateControl, which scrolls to the position saved in it.
        _list->Init();
        _list->SetState(std::move(state));
        _list->UpdateControl();
    }
    _needLayout = true;
}

void PlanetaryAlignmentsControl::Reset() {
    if (!_alignmentsProvider) return;
    _alignmentsProvider->Reset();
    _alignmentsProvider->UpdateData();
    // Raised here as well, so the old rows go on the next layout pass without waiting for the
    // first new portion.
    _needResetContent = true;
}

void PlanetaryAlignmentsControl::Unsubscribe() {
    if (!_alignmentsProvider) return;
    if (portionSubscription_ >= 0) _alignmentsProvider->DataPortionUpdated().Unsubscribe(portionSubscription_);
    if (endSubscription_ >= 0) _alignmentsProvider->DataUpdateEnded().Unsubscribe(endSubscription_);
    // Clearing the ids lets a later call pass without unsubscribing twice.
    portionSubscription_ = endSubscription_ = -1;
}

void PlanetaryAlignmentsControl::OnDestroy() {
    // Comes before the pointer is cleared, as Unsubscribe does nothing without a provider.
    Unsubscribe();
    _alignmentsProvider = nullptr;
    Control::OnDestroy();
}

void PlanetaryAlignmentsControl::OnLayout() {
    Control::OnLayout();
    const auto now = get_size(true);
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // The squared length is compared, so 1e-10 stands for a change of 1e-5 units. The geometry is
    // redone after such a change or when SetState asks for it.
    if ((_needLayout || dx * dx + dy * dy >= 1e-10f) && _list) {
        _needLayout = false;
        _prevSize = now;
        // Turns the bottom inset from pixels into design units: 68 pixels at scale 2 add 34. The
        // lower bound keeps a zero scale out of the division.
        const float safeBottom = static_cast<float>(Engine::Screen::safeArea().y) / std::max(PixelScale(), 1e-3f);
        _list->maxInset = _listInset + safeBottom;
        _list->Anchor = {BOTH_SIDE, BOTH_SIDE};
        // Keeps the list clear of the navigation bar by the bar's height.
        _list->BorderMax.y = _bar ? _bar->DesignSize.y : 0;
    }
    // The flag is read and cleared in one step before the rebuild, so a signal that arrives during
    // it raises the flag again for the next pass. Without a list the flag stays raised.
    if (_list && _needResetContent.exchange(false)) _list->UpdateControl();
}

} // namespace Morvane::Noctilo::PlanetsPanel
