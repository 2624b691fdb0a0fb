/*
 * Ties the planets panel's data, day picker and views together: a picked day goes into the shared
 * PlanetsPanelState and to the data provider, whose DataUpdated event comes back through
 * UpdateControl to the night strip, the scheme and the list. Awake finds the parts and subscribes,
 * so SetProvider and SetState have to come after it to reach the scheme and the list. Taps leave
 * through handlers that the owner sets. OnLayout runs Relayout, which works out sizes and borders,
 * when the control's size has changed or a layout was asked for.
 */
#include "app/Interface/PlanetsPanel/PlanetsControl.h"

#include <algorithm>
#include <cmath>

#include "app/Interface/Navigation/PanelExtensions.h"
#include "app/Interface/PlanetsPanel/PlanetsInfo.h"
#include "app/Interface/PlanetsPanel/PlanetsList.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

void PlayClick() {
    // Without an audio service the tap is simply silent.
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

// Parts are looked up by their path under this object; the methods below test each one before use.
void PlanetsControl::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _backgroundDark = PartAt<Interface::Control>(self, "BackgroundDark");
    _bar = PartAt<Interface::NavigationBar>(self, "NavigationBar");
    _planetsInfo = PartAt<PlanetsInfo>(self, "PlanetsInfo");
    _planetsScheme = PartAt<PlanetsScheme>(self, "PlanetsScheme");
    _schemeBackground = PartAt<Interface::Control>(self, "PlanetsScheme/Background");
    _planetrailButton = PartAt<Interface::Button>(self, "PlanetsScheme/InSkyButton");
    _planetrailText = PartAt<Interface::SpriteText>(self, "PlanetsScheme/InSkyButton/Text");
    _planetaryAlignmentsButton = PartAt<Interface::Button>(self, "AlignmentsButton");
    _planetaryAlignmentsText = PartAt<Interface::SpriteText>(self, "AlignmentsButton/Text");
    _planetsList = PartAt<PlanetsList>(self, "PlanetsList");

    _dataProvider = ServiceInitializer::Instance<IPlanetsDataProvider>();
    // The lambda holds a bare this, so the id is kept for OnDestroy to end the subscription before
    // the control goes.
    if (_dataProvider) dataSubscription_ = _dataProvider->DataUpdated().Subscribe([this] { UpdateControl(); });
    SetUpBar();
    if (_planetaryAlignmentsText)
        _planetaryAlignmentsText->Text(Localization::Localize("PLANETS_PANEL_PLANETARY_ALIGNMENTS_BUTTON_TEXT"));
    if (_planetaryAlignmentsButton)
        _planetaryAlignmentsButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            // The handler is looked up at the tap, not here, so the owner may set or replace it
            // after Awake.
            if (OpenPlanetaryAlignments) OpenPlanetaryAlignments();
        });
    if (_planetrailText) _planetrailText->Text(Localization::Localize("PLANETS_PANEL_IN_SKY_BUTTON_TEXT"));
    if (_planetrailButton)
        _planetrailButton->OnButtonClick.Subscribe([this](Interface::Button*) {
            PlayClick();
            if (OpenPlanetsInSky) OpenPlanetsInSky();
        });
    if (_planetsList)
        _planetsList->PlanetListItemClicked = [this](Interface::Button* b) {
            if (PlanetListItemClicked) PlanetListItemClicked(b);
        };
}

void PlanetsControl::SetUpBar() {
    if (!_bar) return;
    PanelExtensions::SetUpBar(_bar.get(), "", [this] {
        PlayClick();
        if (ClosePanel) ClosePanel();
    });
    // The picker sits in the bar, so without a bar there is no picker, and the day then comes from
    // SetState alone.
    _datePicker = _bar->GetRightControl<DatePicker>("DatePicker");
    if (!_datePicker) return;
    auto* picker = _datePicker.get();
    auto* node = picker->sceneObject();
    // The picker's parts come from its template; it is awake already, so its buttons are wired here.
    picker->_dateText = PartAt<Interface::SpriteText>(node, "Date");
    picker->_prevButton = PartAt<Interface::Button>(node, "Prev");
    picker->_nextButton = PartAt<Interface::Button>(node, "Next");
    if (picker->_prevButton)
        picker->_prevButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnPrev(); });
    if (picker->_nextButton)
        picker->_nextButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnNext(); });
    dateSubscription_ = picker->DateChanged.Subscribe([this](double jdUtc, bool now) { OnDateChanged(jdUtc, now); });
}

void PlanetsControl::OnDestroy() {
    // At a teardown the registry may have let the provider go first.
    if (_dataProvider && dataSubscription_ >= 0 &&
        ServiceInitializer::Instance<IPlanetsDataProvider>() == _dataProvider)
        _dataProvider->DataUpdated().Unsubscribe(dataSubscription_);
    if (_datePicker && dateSubscription_ >= 0) _datePicker->DateChanged.Unsubscribe(dateSubscription_);
    Control::OnDestroy();
}

void PlanetsControl::SetProvider(std::shared_ptr<PlanetsPanelIconsLoader> icons) {
    if (_planetsScheme) _planetsScheme->SetProvider(icons);
    if (_planetsList) _planetsList->SetProvider(icons);
}

// With setCurrentJd false, data for the state's Jd is requested and the redraw is left to the
// DataUpdated subscription; with true nothing is requested and the scheme and the list are redrawn
// at once. A null state is stored, but nothing is passed on.
void PlanetsControl::SetState(std::shared_ptr<PlanetsPanelState> state, bool setCurrentJd) {
    _planetsPanelState = std::move(state);
    if (!_planetsPanelState) return;
    // The picker shows NowJd while the data is requested for Jd; the two may differ until a day is
    // picked, which sets both.
    if (_datePicker) _datePicker->SetState(_planetsPanelState->NowJd);
    if (_planetsScheme) _planetsScheme->SetState(_planetsPanelState);
    if (_planetsList) _planetsList->SetState(_planetsPanelState);
    if (!setCurrentJd) {
        // Comes after the scheme and the list have the new state, so a redraw set off by this
        // request does not meet the old one.
        if (_dataProvider) _dataProvider->UpdateData(_planetsPanelState->Jd);
        return;
    }
    if (_planetsScheme) _planetsScheme->UpdateControl();
    if (_planetsList) _planetsList->UpdateControl();
}

// The provider is reset first and then asked again for the state's day; with no state it stays
// reset until SetState or a picked day requests data.
void PlanetsControl::Reset() {
    if (!_dataProvider) return;
    _dataProvider->Reset();
    if (_planetsPanelState) _dataProvider->UpdateData(_planetsPanelState->Jd);
}

void PlanetsControl::UpdateControl() {
    if (_planetsInfo) _planetsInfo->UpdateControl();
    if (_planetsScheme) _planetsScheme->UpdateControl();
    if (_planetsList) _planetsList->UpdateControl();
}

// The state is written before the data is requested, so views redrawn on the answer already read
// the new day and start the list from its top.
void PlanetsControl::OnDateChanged(double jdUtc, bool) {
    if (!_planetsPanelState) return;
    _planetsPanelState->Jd = jdUtc;
    _planetsPanelState->NowJd = jdUtc;
    _planetsPanelState->ScrollPositionPlanetsList = 0;
    if (_dataProvider) _dataProvider->UpdateData(jdUtc);
}

void PlanetsControl::OnLayout() {
    const auto now = get_size(true);
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // The squared shift is compared, so 1e-10 stands for a move of 0.00001 units; smaller
    // differences count as rounding and cost no layout.
    if (!_needLayout && dx * dx + dy * dy < 1e-10f) return;
    _needLayout = false;
    _prevSize = now;
    Relayout();
}

// Lays the scheme out at a width; its height (band, slider row, button) comes back.
float PlanetsControl::LayoutScheme(float width, bool portrait, float top, float H) {
    if (!_planetsScheme) return 0;
    auto* scheme = _planetsScheme.get();
    // The band's height follows the width while the rows under it are fixed: with the default
    // sizes a width of 420 gives a band of 210 and a height of 210 + 36 + 8 + 36 = 290.
    const float band = width * _schemeAspect;
    if (_schemeBackground) _schemeBackground->DesignSize = {width, band};
    const float height = band + _slideRowHeight + _spaceBeforInSkyButton + _buttonHeight;
    scheme->DesignSize = {width, height};
    scheme->Anchor = {MIN_SIDE, MAX_SIDE};
    // Portrait centres the scheme, which matters once Relayout has narrowed it. Landscape keeps it
    // by the left border and centres it in height: 290 in 400 leaves 55 above, and a scheme taller
    // than the screen starts at 0.
    scheme->BorderMin.x = portrait ? (get_size(true).x - width) / 2 : _spaceNearList;
    scheme->BorderMax.y = portrait ? top : std::max(0.0f, (H - height) / 2);
    // Spanning the screen, the slider's row keeps the list's side room: the clock at its end would touch the edge.
    scheme->_rowInset = portrait ? std::max(0.0f, _spaceNearList - scheme->BorderMin.x) : 0.0f;
    if (_planetrailButton) {
        // Only the button's place is set here; its size waits for Relayout, which knows the final
        // scheme width.
        _planetrailButton->Anchor = {CENTER, MAX_SIDE};
        _planetrailButton->BorderMax.y = band + _slideRowHeight + _spaceBeforInSkyButton;
    }
    scheme->RequestLayout();
    return height;
}

void PlanetsControl::Relayout() {
    const auto sizeNow = get_size(true);
    const float W = sizeNow.x, H = sizeNow.y;
    // A square control counts as portrait.
    const bool portrait = H >= W;
    const float barHeight = _bar ? _bar->DesignSize.y : 0;
    const float rowHeight = PlanetsList::kRowHeight;

    float infoBottom = barHeight + _spaceBeforeInfo;
    float infoWidth = 0;
    if (_planetsInfo) {
        auto* info = _planetsInfo.get();
        // In landscape the right column starts one and a half side spaces past the middle: at W =
        // 800 and a space of 16 that is 424, leaving 800 - 424 - 16 = 360 for the info box, under
        // its limit of 420.
        const float left = portrait ? _spaceNearList : W / 2 + 1.5f * _spaceNearList;
        infoWidth = std::min(_infoWidthMax, W - left - _spaceNearList);
        info->Anchor = {MAX_SIDE, MAX_SIDE};
        info->BorderMax = {_spaceNearList, barHeight + _spaceBeforeInfo};
        info->DesignSize.x = infoWidth;
        infoBottom = barHeight + _spaceBeforeInfo + info->DesignSize.y;
    }

    // Mirrors the right column: at W = 800 the scheme is 376 wide and runs from 16 to 392, two
    // side spaces short of 424.
    float schemeWidth = portrait ? W : W / 2 - 1.5f * _spaceNearList;
    const float schemeTop = infoBottom + _spaceBeforeScheme;
    float schemeHeight = LayoutScheme(schemeWidth, portrait, schemeTop, H);
    if (portrait) {
        // What remains under the full-width scheme after one and a half list rows and the gap
        // above them; below zero means the scheme has to give way.
        const float left = H - schemeHeight - schemeTop - 1.5f * rowHeight - _spaceBeforeList;
        if (left < 0) {
            // Narrower, so that one and a half rows of the list stay in sight.
            const float fixed = _slideRowHeight + _spaceBeforInSkyButton + _buttonHeight;
            // The height left for the band alone. It is less than the full-width band whenever the
            // check above fails, so the new width comes out below W.
            const float room = H - schemeTop - 1.5f * rowHeight - _spaceBeforeList - fixed;
            // Turns the band's height back into a width: 150 at an aspect of 0.5 gives 300. With
            // no room at all the width is 0 and just the fixed rows keep their height.
            schemeWidth = std::max(room, 0.0f) / _schemeAspect;
            // The second pass replaces the sizes and borders of the first, and its height is the
            // one the list is placed by.
            schemeHeight = LayoutScheme(std::min(schemeWidth, W), portrait, schemeTop, H);
        }
    }
    if (_backgroundDark) {
        // The dark background belongs to the stacked layout and begins where the scheme does, so
        // it has to follow schemeTop.
        _backgroundDark->SetActive(portrait);
        _backgroundDark->Anchor = {BOTH_SIDE, BOTH_SIDE};
        _backgroundDark->BorderMax.y = schemeTop;
    }

    // The safe area is in pixels and the borders in interface units, hence the division; the lower
    // limit keeps a zero scale from dividing by zero.
    const float safeBottom = static_cast<float>(Engine::Screen::safeArea().y) / std::max(PixelScale(), 1e-3f);
    // In landscape the scheme is in the other half, so the right column goes on directly below the
    // info box.
    float listTop = portrait ? schemeTop + schemeHeight + _spaceBeforeList : infoBottom + _spaceBeforeList;
    // A hidden button leaves no gap above the list.
    if (_planetaryAlignmentsButton && _planetaryAlignmentsButton->sceneObject()->activeSelf()) {
        auto* button = _planetaryAlignmentsButton.get();
        const float textWidth =
            _planetaryAlignmentsText ? _planetaryAlignmentsText->GetTextWidth(_planetaryAlignmentsText->Text()) : 0;
        const float across = portrait ? W - 2 * _spaceNearList : infoWidth;
        // As wide as its text plus a side space at each end, 100 giving 132, but no wider than the
        // column it stands in.
        button->DesignSize = {std::min(textWidth + 2 * _spaceNearList, across), _buttonHeight};
        button->Anchor = {portrait ? CENTER : MAX_SIDE, MAX_SIDE};
        button->BorderMax = {_spaceNearList, listTop};
        listTop += _buttonHeight + _spaceBeforeList;
    }
    if (_planetrailButton && _planetrailText) {
        const float textWidth = _planetrailText->GetTextWidth(_planetrailText->Text());
        // Uses schemeWidth after any narrowing, so the button does not stick out of the scheme.
        _planetrailButton->DesignSize = {std::min(textWidth + 2 * _spaceNearList, schemeWidth), _buttonHeight};
    }
    if (_planetsList) {
        auto* list = _planetsList.get();
        // The same left edge as the info box, which keeps the right column aligned in landscape.
        const float left = portrait ? _spaceNearList : W / 2 + 1.5f * _spaceNearList;
        list->Anchor = {BOTH_SIDE, BOTH_SIDE};
        list->BorderMin = {left, safeBottom};
        list->BorderMax = {_spaceNearList, listTop};
    }
}

} // namespace Morvane::Noctilo::PlanetsPanel
