/*
 * Builds the list of planets for the chosen day and fits each row's columns to its width.
 * PlanetsList takes its row count from the data provider; CreateItem makes a row from the
 * template, hands it the services, icon loader and shared state through PlanetListItem::SetState,
 * then colours it. SetState fills the texts and flags a layout, which the row's next OnLayout
 * carries out. List and rows share one PlanetsPanelState: the list keeps its scroll position
 * there, and a tapped row writes its planet's id there. The loader and state must be set before
 * UpdateControl, because rows receive them when they are made.
 */
#include "app/Interface/PlanetsPanel/PlanetsList.h"

#include <algorithm>
#include <string>

#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/TextCase.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

// Puts a copy of an icon template under the parent and gives the whole copy the parent's layer. A
// missing template or parent yields null, so callers can pass the loader's result straight in and
// test the icon later.
Interface::Control* Place(const std::shared_ptr<const Engine::Template>& original, Interface::Control* parent) {
    if (!original || !parent) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    if (!node) return nullptr;
    node->SetLayerRecursively(parent->sceneObject()->layer());
    return node->GetComponent<Interface::Control>();
}

} // namespace

// Finds the row's parts by their paths in the template, so these strings must change together with
// its node names. The methods below test the parts for null before using them.
void PlanetListItem::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _button = PartAt<Interface::Button>(self, "Button");
    _contentControl = PartAt<Interface::Control>(self, "Content");
    _title = PartAt<Interface::SpriteText>(self, "Content/Title");
    _magnitude = PartAt<Interface::SpriteText>(self, "Content/Magnitude");
    _rise = PartAt<Interface::Control>(self, "Content/Rise");
    _riseIcon = PartAt<Interface::Control>(self, "Content/Rise/Icon");
    _riseText = PartAt<Interface::SpriteText>(self, "Content/Rise/Text");
    _set = PartAt<Interface::Control>(self, "Content/Set");
    _setIcon = PartAt<Interface::Control>(self, "Content/Set/Icon");
    _setText = PartAt<Interface::SpriteText>(self, "Content/Set/Text");
    _constellationControl = PartAt<Interface::Control>(self, "Content/Constellation");
    _constellationText = PartAt<Interface::SpriteText>(self, "Content/Constellation/Text");
    if (_button)
        _button->OnButtonClick.Subscribe([this](Interface::Button* b) {
            if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
            // The id goes into the shared state before the callback runs, because the panel's
            // handler ignores the button and reads the chosen planet from ObjectId.
            if (state_) state_->ObjectId = planetId_;
            if (PlanetListItemClicked) PlanetListItemClicked(b);
        });
}

// Fills the row for the planet at this index of the PlanetList data. Positions are not touched
// here: the new texts and the rise and set order take effect in Relayout, at the next OnLayout.
void PlanetListItem::SetState(IPlanetsDataProvider* provider, Sky::ILocationProvider* places,
                              Sky::ISkyObjectsInfoProvider* info, const PlanetsPanelIconsLoader* icons,
                              std::shared_ptr<PlanetsPanelState> state, int index) {
    state_ = std::move(state);
    if (!provider) return;
    // Times are shown in the observer's zone, or in UTC when there is no location service.
    const auto& zone = places ? places->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    planetId_ = provider->GetObjectId(index, ObjectsDataType::PlanetList);
    if (!_planetIcon && icons) _planetIcon = Place(icons->Icon(Sky::SkyObjectType::Planet, planetId_, false), this);
    if (_title) {
        const auto title = info ? info->GetTitle({Sky::SkyObjectType::Planet, planetId_}) : std::nullopt;
        _title->Text(TextCase::Upper(title.value_or("")));
    }
    if (_magnitude)
        _magnitude->Text(PlanetsDataFormatter::FormatMagnitudeText(provider->GetObjectMagnitude(planetId_)));
    const auto riseSet = provider->GetObjectRiseSet(planetId_);
    // Kept for Relayout, which puts the earlier event in the left of the two time columns.
    _riseIsFirst = riseSet.RiseFirst;
    if (_riseText) _riseText->Text(PlanetsDataFormatter::FormatAppearanceText(riseSet.Rise, zone));
    if (_setText) _setText->Text(PlanetsDataFormatter::FormatAppearanceText(riseSet.Set, zone));
    const auto constellation = provider->GetZodiacConstellationIdForObject(planetId_);
    if (!_constellationIcon && icons)
        _constellationIcon =
            Place(icons->Icon(Sky::SkyObjectType::Constellation, constellation, false), _constellationControl.get());
    // A constellation id of 0 or a missing info service leaves the name empty rather than showing
    // the previous one.
    if (_constellationText) {
        const auto title =
            info && constellation ? info->GetTitle({Sky::SkyObjectType::Constellation, constellation}) : std::nullopt;
        _constellationText->Text(title.value_or(""));
    }
    _needLayout = true;
}

// Runs Relayout only when SetState has asked for it or the size has moved by at least about
// 0.00001 units; the comparison uses the squared distance, hence 1e-10.
void PlanetListItem::OnLayout() {
    const auto now = get_size(true);
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    if (!_needLayout && dx * dx + dy * dy < 1e-10f) return;
    _needLayout = false;
    _prevSize = now;
    Relayout();
}

// Finds the largest font at which magnitude, rise, set and constellation fit side by side, then
// spreads the spare width as three equal gaps. Widths come from the sample strings, not from the
// row's own values, so rows of equal width with the same icon sizes get the same columns.
void PlanetListItem::Relayout() {
    if (!_contentControl || !_magnitude || !_rise || !_set || !_riseText || !_setText || !_constellationControl ||
        !_constellationText)
        return;
    if (_planetIcon) {
        _planetIcon->Anchor = {MIN_SIDE, MAX_SIDE};
        // Centres the icon in a square of _planetIconSize: an icon 20 wide in a square of 24 gets
        // a border of 2. A larger icon gets a negative border and sticks out evenly.
        _planetIcon->BorderMin.x = (_planetIconSize - _planetIcon->DesignSize.x) / 2;
        _planetIcon->BorderMax.y = (_planetIconSize - _planetIcon->DesignSize.y) / 2;
    }
    if (_constellationIcon) {
        _constellationIcon->Anchor = {CENTER, MAX_SIDE};
        _constellationIcon->DesignSize = {_constellationIconSize, _constellationIconSize};
    }
    // The row's own width less the content's borders: the content is laid out after this pass.
    const float room = get_size(true).x - _contentControl->BorderMin.x - _contentControl->BorderMax.x;
    // The set icon's width stands for both time groups, so rise and set get equal columns.
    const float setIcon = _setIcon ? _setIcon->DesignSize.x : 0;
    const std::string magnitudeSample = PlanetsDataFormatter::FormatMagnitudeText(kMagnitudeSample);
    float font = _textFontSize;
    float magnitudeWidth = 0, timeWidth = 0, constellationWidth = 0, d = 0;
    // Tries the sizes from _textFontSize down in steps of 1 and stops at the first that fits, or
    // at 6 even if the columns are still too wide.
    for (;;) {
        for (auto* t : {_magnitude.get(), _riseText.get(), _setText.get(), _constellationText.get()})
            t->characterSize = font;
        magnitudeWidth = _magnitude->GetTextWidthForCharacterSize(magnitudeSample, font);
        timeWidth = _riseText->GetTextWidthForCharacterSize(kTimeSample, font);
        // The column is at least as wide as the constellation's icon, which sits centred in it,
        // however small the font gets.
        constellationWidth = std::max(_constellationText->GetTextWidthForCharacterSize(kConstellationSample, font),
                                      _constellationIconSize);
        d = room - magnitudeWidth - 2 * (timeWidth + setIcon) - constellationWidth;
        if (d >= 0 || font <= 6) break;
        font -= 1;
    }
    fontSize_ = font;
    // When even the smallest font does not fit, the gaps become zero instead of negative, so the
    // columns touch but do not overlap one another.
    d = std::max(d, 0.0f);
    _magnitude->Anchor = {MIN_SIDE, MIN_SIDE};
    _magnitude->DesignSize.x = magnitudeWidth;
    _magnitude->BorderMin.x = 0;
    for (auto* group : {_rise.get(), _set.get()}) {
        group->Anchor = {MIN_SIDE, MIN_SIDE};
        group->DesignSize.x = timeWidth + setIcon;
    }
    // The icon and the time centred together in their group.
    for (auto [icon, text] : {std::pair{_riseIcon.get(), _riseText.get()}, std::pair{_setIcon.get(), _setText.get()}}) {
        const float w = text->GetTextWidthForCharacterSize(text->Text(), font);
        const float iconWidth = icon ? icon->DesignSize.x : 0;
        // With a group 70 wide, an icon of 10 and a text of 40, left is 10: the icon starts at 10,
        // the text at 20, and 10 remain on the right.
        const float left = (timeWidth + setIcon - w - iconWidth) / 2;
        if (icon) {
            icon->Anchor = {MIN_SIDE, CENTER};
            icon->BorderMin.x = left;
        }
        text->Anchor = {MIN_SIDE, CENTER};
        text->DesignSize.x = w;
        text->BorderMin.x = left + iconWidth;
    }
    _constellationControl->Anchor = {MIN_SIDE, BOTH_SIDE};
    _constellationControl->DesignSize.x = constellationWidth;
    auto* first = _riseIsFirst ? _rise.get() : _set.get();
    auto* second = _riseIsFirst ? _set.get() : _rise.get();
    // For a room of 320, a magnitude of 50, time groups of 70 and a constellation of 100, d is 30
    // and each gap 10: the first group starts at 60, the second at 140, the constellation at 220,
    // ending exactly at 320.
    first->BorderMin.x = magnitudeWidth + d / 3;
    second->BorderMin.x = first->BorderMin.x + first->DesignSize.x + d / 3;
    _constellationControl->BorderMin.x = second->BorderMin.x + second->DesignSize.x + d / 3;
    // The title ends where the constellation column begins, so a long name does not run into it.
    if (_title) _title->BorderMax.x = constellationWidth;
}

void PlanetsList::Awake() {
    Interface::ListControl::Awake();
    mouseControl = true;
    _planetsDataProvider = ServiceInitializer::Instance<IPlanetsDataProvider>();
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    _skyObjectsInfoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    orientationSubscription_ =
        Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
    // Rows are made at run time, so a new mode makes them anew in its colours.
    modeSubscription_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this] { ResetContent(); });
}

void PlanetsList::OnDestroy() {
    if (Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    Interface::Styles::Instance().OnModeChanged.Unsubscribe(modeSubscription_);
    Interface::ListControl::OnDestroy();
}

// Makes the rows anew and returns to the top; OnLayout then stores the new position in the state,
// replacing the one kept before the turn.
void PlanetsList::OnOrientationChanged() {
    ResetContent();
    ScrollToPos(0, false, false);
}

// Rebuilds the rows from the current provider data and goes back to the position held in the
// state, or to the top without a state.
void PlanetsList::UpdateControl() {
    ResetContent();
    ScrollToPos(_planetsPanelState ? _planetsPanelState->ScrollPositionPlanetsList : 0, false, false);
}

void PlanetsList::OnLayout() {
    Interface::ListControl::OnLayout();
    if (_planetsPanelState) _planetsPanelState->ScrollPositionPlanetsList = scrollPosition;
}

// The section is ignored; without a data provider the list is empty.
int PlanetsList::ItemCount(int) {
    return _planetsDataProvider ? _planetsDataProvider->GetObjectsCount(ObjectsDataType::PlanetList) : 0;
}

Interface::Control* PlanetsList::CreateItem(int, int index) {
    auto* row = Utils::CreateComponent<PlanetListItem>(kItemTemplate);
    if (!row) {
        Engine::Debug::LogError(std::string("PlanetsList.CreateItem: no row in ") + kItemTemplate);
        return nullptr;
    }
    row->sceneObject()->transform()->SetParent(sceneObject()->transform(), false);
    row->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    // The row must already be under the list with its layer settled, since the icons placed here
    // copy the layer from the row.
    row->SetState(_planetsDataProvider, _locationProvider, _skyObjectsInfoProvider, _planetsPanelIconsLoader.get(),
                  _planetsPanelState, index);
    // This copies the callback, so one assigned to the list later reaches rows made after that,
    // not those already there.
    row->PlanetListItemClicked = PlanetListItemClicked;
    // Colouring comes after SetState so that it also covers the icons SetState has just added.
    Interface::UIUtils::ColorizeRecursively(
        row->sceneObject(), [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
    return row;
}

} // namespace Morvane::Noctilo::PlanetsPanel
