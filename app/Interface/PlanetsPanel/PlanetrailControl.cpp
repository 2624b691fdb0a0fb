/*
 * Runs the planet bar, the info box and the close button of the Planetrail mode. SetState hands
 * over the shared panel state and, on its first call, has Init build the bar's buttons and
 * subscribe to the clock and the selection. A tap on the bar only changes the selection;
 * OnSelectionChanged then writes the chosen id to the state, from which UpdateInfo and UpdateMark
 * draw the box and the mark. Clock ticks refresh the box, and OnLayout places the parts. Leaving
 * goes through the ClosePlanetrail callback.
 */
#include "app/Interface/PlanetsPanel/PlanetrailControl.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/SkyObject.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo::PlanetsPanel {

using Interface::Button;
using Interface::Control;
using Interface::SpriteText;

namespace {

constexpr float kSunIconSize = 28;
// Tablets show the bar at its narrow width whatever the orientation.
constexpr float kTabletShortSide = 600;

// A negative id means no planet is chosen and gives null, as does a missing object service.
// Callers rely on that null to clear the selection.
std::shared_ptr<Sky::SkyObject> PlanetObject(std::int32_t id) {
    if (id < 0) return nullptr;
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    return objects ? objects->SkyObject(Sky::SkyObjectType::Planet, id) : nullptr;
}

} // namespace

// The quoted names are separate from the C++ members: renaming a member does not change the name
// it is registered under.
void PlanetrailControl::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PlanetrailControl>("Morvane.Noctilo.PlanetsPanel.PlanetrailControl")
        .Inherit<Control>()
        .Field("_planetButtonsWidthMax", &PlanetrailControl::_planetButtonsWidthMax)
        .Field("_planetButtonsSpace", &PlanetrailControl::_planetButtonsSpace)
        .Field("_closebutonBorderMinY", &PlanetrailControl::_closebutonBorderMinY)
        .Field("_infoBorder", &PlanetrailControl::_infoBorder)
        .Field("_planetsInBarSize", &PlanetrailControl::_planetsInBarSize)
        .Field("_infoTextBorder", &PlanetrailControl::_infoTextBorder);
}

// Only finds the template's own parts. The planet buttons are made in Init, because their icons
// need the loader that arrives with the state. A missing main part is logged and not fatal, so the
// other methods test the parts before use.
void PlanetrailControl::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _info = PartAt<Control>(self, "Info");
    _title = PartAt<SpriteText>(self, "Info/Title");
    _raTitle = PartAt<SpriteText>(self, "Info/RaTitle");
    _ra = PartAt<SpriteText>(self, "Info/Ra");
    _decTitle = PartAt<SpriteText>(self, "Info/DecTitle");
    _dec = PartAt<SpriteText>(self, "Info/Dec");
    _azmTitle = PartAt<SpriteText>(self, "Info/AzmTitle");
    _azm = PartAt<SpriteText>(self, "Info/Azm");
    _altTitle = PartAt<SpriteText>(self, "Info/AltTitle");
    _alt = PartAt<SpriteText>(self, "Info/Alt");
    _planetsBar = PartAt<Control>(self, "PlanetsBar");
    _markInBar = PartAt<Control>(self, "PlanetsBar/Mark");
    _closeButton = PartAt<Button>(self, "CloseButton");
    if (!_info || !_planetsBar || !_closeButton)
        Engine::Debug::LogError(
            "PlanetrailControl.Awake: the template lacks the info box, the bar or the close button");
}

// Both subscriptions hold lambdas that capture this, so they have to end before the control does.
void PlanetrailControl::OnDestroy() {
    // The registry may have let the clock or the selection go first at a teardown.
    if (_timeProvider && timeSubscription_ >= 0 && ServiceInitializer::Instance<Sky::ITimeProvider>() == _timeProvider)
        _timeProvider->TimeChanged().Unsubscribe(timeSubscription_);
    if (_selection && selectionSubscription_ >= 0) _selection->SelectionChanged.Unsubscribe(selectionSubscription_);
    // -1 stands for no subscription, so running this again would not unsubscribe twice.
    timeSubscription_ = selectionSubscription_ = -1;
    Control::OnDestroy();
}

// A null state is ignored and the previous one stays. The state is shared, not copied: the
// ObjectId written here is seen by its other holders.
void PlanetrailControl::SetState(std::shared_ptr<PlanetsPanelState> state) {
    if (!state) return;
    // The loader must be set before Init, which makes the icons, and read before the state is
    // moved from. As Init works only once, a later loader does not change icons already made.
    _iconsLoader = state->IconsLoader;
    Init();
    _planetsPanelState = std::move(state);
    UpdateInfo();
    UpdateMark();
    _needLayout = true;
}

// One-time setup, run by the first SetState with a state. Services that are absent stay null and
// are tested where they are used.
void PlanetrailControl::Init() {
    if (_init) return;
    _init = true;
    _planetsDataProvider = ServiceInitializer::Instance<IPlanetsDataProvider>();
    _skyObjectsInfoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    _spotterSwitcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
    _selection = ServiceInitializer::Instance<SelectionScript>();
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    if (_selection) _skyViewer = _selection->skyViewer;
    if (_timeProvider) timeSubscription_ = _timeProvider->TimeChanged().Subscribe([this](double) { UpdateJd(); });
    if (_selection)
        selectionSubscription_ = _selection->SelectionChanged.Subscribe(
            [this](std::shared_ptr<Sky::SkyObject> object) { OnSelectionChanged(object); });

    // Without a data provider the count is 0 and the bar stays empty.
    const int count = _planetsDataProvider ? _planetsDataProvider->GetObjectsCount(ObjectsDataType::Planetrail) : 0;
    for (int i = 0; i < count && _planetsBar; ++i) {
        auto* node = Engine::SceneObject::Create("Planet" + std::to_string(i), _planetsBar->sceneObject());
        node->SetLayer(_planetsBar->sceneObject()->layer());
        node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.5f));
        auto* button = node->AddComponent<Button>();
        button->Anchor = {MIN_SIDE, MAX_SIDE};
        button->DesignSize = {_planetsInBarSize, _planetsInBarSize};
        // Buttons below kFirstRowCount get the first row's height, the rest the second row's.
        // ButtonLeft splits the rows at the same index.
        button->BorderMax.y = _planetsInBarBorderMaxY[i < kFirstRowCount ? 0 : 1];
        button->MouseControl(true);
        const std::int32_t id = _planetsDataProvider->GetObjectId(i, ObjectsDataType::Planetrail);
        if (auto original = _iconsLoader ? _iconsLoader->Icon(Sky::SkyObjectType::Planet, id, false) : nullptr) {
            Engine::SceneObject* icon = Engine::Instantiate(original, node->transform());
            icon->SetLayerRecursively(node->layer());
            icon->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.1f));
            if (auto* control = icon->GetComponent<Control>()) {
                control->Anchor = {CENTER, CENTER};
                // Recognised by position, not by id: the provider is expected to list the Sun
                // first.
                if (i == 0) {
                    // The Sun's template is drawn larger than the others; in the bar it is brought down.
                    const Engine::Vector2 design = control->DesignSize;
                    // The parts inside shrink by the same factor as the icon, so a design width of
                    // 56 gives k = 0.5. A width of 0 leaves them unscaled and avoids a division by
                    // zero.
                    const float k = design.x > 0 ? kSunIconSize / design.x : 1;
                    control->DesignSize = {kSunIconSize, kSunIconSize};
                    for (int c = 0; c < icon->transform()->childCount(); ++c)
                        if (auto* part = icon->transform()->GetChild(c)->sceneObject()->GetComponent<Control>())
                            part->DesignSize = part->DesignSize * k;
                }
            }
        }
        // Captures the index, not the id; the click handler asks the provider for the id.
        button->OnButtonClick.Subscribe([this, i](Button*) { OnPlanetInBarButtonClick(i); });
        // Added even when no icon was found, so that slot i stays the provider's object i.
        // UpdateMark, OnLayout and the click handler depend on this match.
        _planetsInBar.emplace_back(button);
    }
    auto tag = [](SpriteText* text, const char* key) {
        if (text) text->Text(Localization::Localize(key, "infotags"));
    };
    tag(_raTitle.get(), "RA_TAG_NAME_SHORT");
    tag(_decTitle.get(), "DEC_TAG_NAME_SHORT");
    tag(_azmTitle.get(), "AZM_TAG_NAME_SHORT");
    tag(_altTitle.get(), "ALT_TAG_NAME_SHORT");
    if (_closeButton) {
        _closeButton->OnButtonClick.Subscribe([this](Button*) { BackToPanel(); });
        if (auto* text = PartAt<SpriteText>(_closeButton->sceneObject(), "Text"))
            text->Text(Localization::Localize("PLANETRAIL_CLOSE_BUTTON_TEXT"));
    }
}

// Judged by the whole screen, not this control. A square screen counts as landscape.
bool PlanetrailControl::Portrait() const { return Engine::Screen::width() < Engine::Screen::height(); }

// The live clock comes first; the state's own date is used only without a clock, and 0 without
// either.
double PlanetrailControl::SkyJd() const {
    if (_timeProvider) return _timeProvider->Jd();
    return _planetsPanelState ? _planetsPanelState->Jd : 0;
}

// The second row holds five buttons from edge to edge, and the first row is shifted by half a step
// to sit between them. With a bar of 400, buttons of 40 and a space of 10, the step is 40 + 180 /
// 4 = 85: the second row starts at 10, 95, 180, 265 and 350, ending at 390, and the first row
// starts at 52.5.
float PlanetrailControl::ButtonLeft(int index, float barWidth, float button, float space) {
    const float step = button + (barWidth - 2 * space - 5 * button) / 4;
    if (index < kFirstRowCount) return space + (static_cast<float>(index) + 0.5f) * step;
    return space + static_cast<float>(index - kFirstRowCount) * step;
}

// Placing and styling run only after a size change, a new style mode or a request through
// _needLayout. The steps after that block run on every pass, because they depend on the time and
// on other controls.
void PlanetrailControl::OnLayout() {
    Control::OnLayout();
    const Engine::Vector2 now = get_size(true);
    const Engine::Vector2 d = now - _prevSize;
    // A new style mode (night) recolours the bar and the box too.
    const std::string& mode = Interface::Styles::Instance().CurrentModeTag();
    if (mode != styleMode_) {
        styleMode_ = mode;
        _needLayout = true;
    }
    if (_needLayout || d.x * d.x + d.y * d.y >= 1e-10f) {
        _needLayout = false;
        _prevSize = now;
        auto& styles = Interface::Styles::Instance();
        Interface::UIUtils::ChangeStyleRecursively(
            sceneObject(), [&styles](const std::string& k) { return styles.ColorByKey(k); },
            [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
        // The bar comes before UpdateMark, which copies the position of the chosen button.
        LayoutBar();
        LayoutInfo();
        UpdateInfo();
        UpdateMark();
    }
    const double jd = SkyJd();
    for (std::size_t i = 0; i < _planetsInBar.size() && _planetsDataProvider; ++i) {
        if (!_planetsInBar[i]) continue;
        const std::int32_t id = _planetsDataProvider->GetObjectId(static_cast<int>(i), ObjectsDataType::Planetrail);
        // Planets above the horizon are opaque; those at altitude 0 or lower are dimmed to half.
        _planetsInBar[i]->alpha = _planetsDataProvider->GetObjectAltitude(id, jd) > 0 ? 1.0f : 0.5f;
    }
    // Beside the bar the button shares the bar's offset; otherwise it is raised above it by
    // _closebutonBorderMinY.
    if (_closeButton && _planetsBar)
        _closeButton->BorderMin.y = _planetsBar->BorderMin.y + (closeBesideBar_ ? 0 : _closebutonBorderMinY);
    // Repeated on each pass because the control above can move or hide while this one keeps its
    // size.
    if (_info) _info->BorderMax.y = InfoTop();
}

void PlanetrailControl::LayoutBar() {
    if (!_planetsBar) return;
    const float width = get_size(true).x;
    const float shortSide = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    // Compares design units, not pixels: 1080 pixels at a scale of 3 are 360, a phone, while 1536
    // at 2 are 768, a tablet. The lower bound on the scale prevents a division by zero.
    const bool phone = shortSide / std::max(PixelScale(), 1e-3f) < kTabletShortSide;
    // Only a phone held upright gets the full width; elsewhere the bar stops at
    // _planetButtonsWidthMax and is centred.
    float barWidth = Portrait() && phone ? width : std::min(width, _planetButtonsWidthMax);
    float barLeft = (width - barWidth) / 2;
    // In landscape the button stands beside the bar rather than over it, where the screen allows.
    closeBesideBar_ = false;
    if (_closeButton && !Portrait()) {
        const auto place = LandscapeBar(width, barWidth, _closeButton->DesignSize.x, _infoBorder, _planetsInBarSize,
                                        _planetButtonsSpace);
        // In landscape this replaces the width and left edge worked out above, so the buttons must
        // be placed after it.
        barWidth = place.width, barLeft = place.left, closeBesideBar_ = place.closeBeside;
    }
    _planetsBar->DesignSize.x = barWidth;
    _planetsBar->Anchor[0] = MIN_SIDE;
    _planetsBar->BorderMin.x = barLeft;
    if (_closeButton) {
        _closeButton->Anchor = {closeBesideBar_ ? MAX_SIDE : CENTER, MIN_SIDE};
        _closeButton->BorderMax.x = closeBesideBar_ ? _infoBorder : 0;
    }
    for (std::size_t i = 0; i < _planetsInBar.size(); ++i)
        if (_planetsInBar[i])
            _planetsInBar[i]->BorderMin.x =
                ButtonLeft(static_cast<int>(i), barWidth, _planetsInBarSize, _planetButtonsSpace);
}

// Tries three places in turn. Take a bar of at most 400, a close button of 100, a border of 10,
// planet buttons of 40 and a space of 10, so the close button needs 120. A width of 800 leaves 200
// on each side, and the bar stays centred. A width of 560 leaves only 80, so the bar moves to the
// left border, still 400 wide. A width of 300 would leave a bar of 170, too narrow, so the button
// goes above a centred bar.
PlanetrailControl::BarPlace PlanetrailControl::LandscapeBar(float width, float barMax, float closeWidth, float border,
                                                            float button, float space) {
    const float bar = std::min(width, barMax), close = closeWidth + 2 * border;
    if ((width - bar) / 2 >= close) return {(width - bar) / 2, bar, true};
    // A bar starting at border may reach as far as width - close, which keeps the button's full
    // strip free.
    const float narrowed = std::min(bar, width - close - border);
    // The least usable width is five buttons touching each other plus the space at both ends; in
    // the example above, 220.
    if (narrowed >= 2 * space + 5 * button) return {border, narrowed, true};
    return {(width - bar) / 2, bar, false};
}

void PlanetrailControl::LayoutInfo() {
    if (!_info) return;
    // Upright, the box has no left border; in landscape it stands off by _infoBorder.
    _info->BorderMin.x = Portrait() ? 0 : _infoBorder;
    _info->BorderMax.y = InfoTop();
}

// Gives the box's distance from the top of this control, in design units. In landscape it is 0,
// whatever _infoAbove does.
float PlanetrailControl::InfoTop() {
    if (!Portrait()) return 0;
    if (!_infoAbove || !_infoAbove->sceneObject()->activeInHierarchy()) return _infoBorder;
    // Both in pixels from the screen's centre, y up: this control's top and the other's bottom.
    const float top = position.y + size.y / 2, below = _infoAbove->position.y - _infoAbove->size.y / 2;
    // With this control's top at 1000, the other's bottom at 840, a scale of 2 and a border of 8,
    // the result is 160 / 2 + 8 = 88. The maximum keeps at least the border when the other control
    // lies wholly above this one.
    return std::max(_infoBorder, (top - below) / std::max(PixelScale(), 1e-3f) + _infoBorder);
}

// The clock's value is not passed on, since UpdateInfo reads the time itself through SkyJd.
void PlanetrailControl::UpdateJd() { UpdateInfo(); }

// Hides the box when no planet is chosen; otherwise refills it for the current time and fits its
// width. It runs on each clock event, so the width can change while the planet stays the same.
void PlanetrailControl::UpdateInfo() {
    if (!_info) return;
    const std::int32_t id = _planetsPanelState ? _planetsPanelState->ObjectId : -1;
    if (id < 0 || !_planetsDataProvider) {
        _info->SetActive(false);
        return;
    }
    _info->SetActive(true);
    const double jd = SkyJd();
    auto object = PlanetObject(id);
    std::string title;
    if (object)
        title = Sky::ISkyObjectsInfoProviderExtensions::GetTitle(_skyObjectsInfoProvider, object.get())
                    .value_or(std::string());
    if (_title) _title->Text(TextCase::Upper(title));
    auto* p = _planetsDataProvider;
    if (_ra) _ra->Text(PlanetsDataFormatter::FormatRaText(p->GetObjectRa(id, jd)));
    if (_dec) _dec->Text(PlanetsDataFormatter::FormatDecText(p->GetObjectDec(id, jd)));
    if (_azm) _azm->Text(PlanetsDataFormatter::FormatAzimuthText(p->GetObjectAzimuth(id, jd)));
    if (_alt) _alt->Text(PlanetsDataFormatter::FormatAltitudeText(p->GetObjectAltitude(id, jd)));
    // Each row is its title and its value side by side; the widest row sets the box.
    float width = _title ? _title->GetTextWidth(_title->Text()) : 0;
    // The widest label sets one common left edge for the four values, so they line up in a column.
    float titles = 0;
    for (SpriteText* t : {_raTitle.get(), _decTitle.get(), _azmTitle.get(), _altTitle.get()})
        if (t) titles = std::max(titles, t->GetTextWidth(t->Text()));
    for (SpriteText* v : {_ra.get(), _dec.get(), _azm.get(), _alt.get()})
        if (v) {
            v->BorderMin.x = _infoTextBorder + titles + _infoTextBorder;
            width = std::max(width, titles + _infoTextBorder + v->GetTextWidth(v->Text()));
        }
    // With a border of 8, labels of 30 and a value of 70, the value starts at 46 and the row is
    // 108 wide, so the box is 124 and leaves 8 on the right. Rounding up keeps a fraction from
    // cutting into that margin.
    _info->DesignSize.x = std::ceil(width + 2 * _infoTextBorder);
}

// Takes its place from the chosen button, so it must run again whenever LayoutBar has moved the
// buttons.
void PlanetrailControl::UpdateMark() {
    if (!_markInBar) return;
    const std::int32_t id = _planetsPanelState ? _planetsPanelState->ObjectId : -1;
    const int index =
        id >= 0 && _planetsDataProvider ? _planetsDataProvider->GetObjectIndex(id, ObjectsDataType::Planetrail) : -1;
    // The provider's index can be -1 for an object that is not in the bar, or lie beyond the
    // buttons Init made; the mark is hidden then.
    if (index < 0 || index >= static_cast<int>(_planetsInBar.size()) || !_planetsInBar[index]) {
        _markInBar->SetActive(false);
        return;
    }
    _markInBar->SetActive(true);
    _markInBar->Anchor = {MIN_SIDE, MAX_SIDE};
    _markInBar->BorderMin.x = _planetsInBar[index]->BorderMin.x - kMarkLeft;
    _markInBar->BorderMax.y = _planetsInBar[index]->BorderMax.y - kMarkUp;
}

void PlanetrailControl::OnPlanetInBarButtonClick(int index) {
    if (!_planetsDataProvider || !_planetsPanelState) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    const std::int32_t id = _planetsDataProvider->GetObjectId(index, ObjectsDataType::Planetrail);
    // Tapping the planet already chosen gives null and so deselects it. The comparison has to come
    // before the selection is cleared, since OnSelectionChanged can overwrite ObjectId.
    auto object = id == _planetsPanelState->ObjectId ? nullptr : PlanetObject(id);
    if (!_selection) return;
    _selection->SelectedObject(nullptr);
    _selection->SelectedObject(object);
    const bool sensor = _spotterSwitcher && _spotterSwitcher->On();
    // The camera turns to the planet only when one was selected and the spotter switcher is off.
    if (object && !sensor && _skyViewer) _skyViewer->SetObserverCamera(object, 0, std::function<void()>());
}

// A negative id clears the selection, because PlanetObject returns null for it.
void PlanetrailControl::SelectPlanet(std::int32_t id) {
    if (_selection) _selection->SelectedObject(PlanetObject(id));
}

// Acts only in Planetrail mode. It records the new choice in the state, then either redraws or,
// for an object that does not belong to the mode, asks whether to leave it.
void PlanetrailControl::OnSelectionChanged(const std::shared_ptr<Sky::SkyObject>& object) {
    if (!States::isPlanetrailMode || !_planetsPanelState || !_planetsDataProvider) return;
    const std::int32_t previous = _planetsPanelState->ObjectId;
    std::int32_t found = -1;
    if (object && object->type() == Sky::SkyObjectType::Planet &&
        _planetsDataProvider->GetObjectIndex(object->id(), ObjectsDataType::Planetrail) >= 0)
        found = object->id();
    // Selecting the current planet again turns it off: with ObjectId 4, a selection of 4 gives -1
    // and one of 5 gives 5. Anything that is not in the bar also gives -1.
    _planetsPanelState->ObjectId = found == previous ? -1 : found;
    if (!object || _planetsDataProvider->IsCorrectObjectForPlanetrail(object.get())) {
        UpdateInfo();
        UpdateMark();
        return;
    }
    // The answer may come after this control is gone, so the reply holds a Ref and tests it rather
    // than using this.
    Engine::Ref<PlanetrailControl> self(this);
    auto reply = [self, object, previous](const std::string& button) {
        if (!self) return;
        // Cleared first in both cases, so the selection that follows starts from nothing.
        if (self->_selection) self->_selection->SelectedObject(nullptr);
        if (button == Interface::Alerts::Alert::kButtonOk) {
            // Closing comes before selecting the object: while the mode is still on, that
            // selection would bring up the same question again. The false sets this exit apart
            // from BackToPanel, which passes true.
            if (self->ClosePlanetrail) self->ClosePlanetrail(self->_planetsPanelState, false);
            if (self->_selection) self->_selection->SelectedObject(object);
        } else {
            // Any answer other than OK returns to the earlier planet. The id was captured for this
            // because ObjectId has already been overwritten.
            self->SelectPlanet(previous);
        }
    };
    // A handler in OfferToLeave takes precedence over the alert service. With neither, nobody can
    // be asked and the reply runs at once as if OK had been pressed.
    if (OfferToLeave) OfferToLeave(reply);
    else if (auto* alerts = ServiceInitializer::Instance<Alerts::AlertController>())
        alerts->OfferToExitPlanetrail(reply);
    else reply(Interface::Alerts::Alert::kButtonOk);
}

void PlanetrailControl::BackClicked() { BackToPanel(); }

// Shared by the close button and BackClicked. It does not change the mode or the state itself;
// that is left to the ClosePlanetrail handler, and without one only the click is heard.
void PlanetrailControl::BackToPanel() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (ClosePlanetrail) ClosePlanetrail(_planetsPanelState, true);
}

} // namespace Morvane::Noctilo::PlanetsPanel
