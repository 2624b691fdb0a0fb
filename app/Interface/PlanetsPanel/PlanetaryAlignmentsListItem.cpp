/*
 * Fills and lays out one row of the alignments list. Awake finds the template's parts and wires
 * the date buttons; SetState then reads one alignment from the provider, writes its texts and
 * marks the row for layout. The next OnLayout with a usable size restyles the row and calls
 * LayoutControl, which places columns, lines and planet icons from measured text widths. Taps go
 * out through the DateClicked callback with the date that SetState stored last.
 */
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsListItem.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "app/Interface/PlanetsPanel/PlanetsPanelIconsLoader.h"
#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetaryAlignmentsProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

// Colours and font sizes are looked up by key in the shared Styles. Nodes instantiated after a
// pass over the row need a call of their own, as the icons get in LayoutControl.
void Style(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

// Recolours one text at once, without waiting for a layout pass, so a press shows while the button
// is held.
void Paint(Interface::SpriteText* text, const std::string& key) {
    if (!text) return;
    text->SetColor(Interface::Styles::Instance().ColorByKey(key));
    text->UpdateColor();
}

// A missing text counts as width 0, which lets LayoutControl use the result in sums and std::max
// without checks.
float TextWidth(Interface::SpriteText* text) { return text ? text->GetTextWidth(text->Text()) : 0; }

} // namespace

// Has to run before SetState, which writes only to the texts found here and skips those the
// template lacks.
void PlanetaryAlignmentsListItem::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _button = PartAt<Interface::Button>(self, "Button");
    _contentControl = PartAt<Interface::Control>(self, "Content");
    _iconsControl = PartAt<Interface::Control>(self, "Content/Icons");
    _startDateControl = PartAt<Interface::Control>(self, "Content/StartDate");
    _startNum = PartAt<Interface::SpriteText>(self, "Content/StartDate/Num");
    _startText = PartAt<Interface::SpriteText>(self, "Content/StartDate/Month");
    _startButton = PartAt<Interface::Button>(self, "Content/StartDate/Button");
    _endDateControl = PartAt<Interface::Control>(self, "Content/EndDate");
    _endNum = PartAt<Interface::SpriteText>(self, "Content/EndDate/Num");
    _endText = PartAt<Interface::SpriteText>(self, "Content/EndDate/Month");
    _endButton = PartAt<Interface::Button>(self, "Content/EndDate/Button");
    _bestDateText = PartAt<Interface::SpriteText>(self, "Content/BestDate");
    _bestButton = PartAt<Interface::Button>(self, "Content/BestDate/Button");
    _bestDateAngleControl = PartAt<Interface::Control>(self, "Content/BestAngle");
    _bestDateAngle = PartAt<Interface::SpriteText>(self, "Content/BestAngle/Text");
    _line1 = PartAt<Interface::Control>(self, "Content/Line1");
    _line2 = PartAt<Interface::Control>(self, "Content/Line2");

    // Connects one button: look recolours its texts on press and release, and jd names the member
    // that holds the date to report.
    auto wire = [this](Interface::Button* button, std::function<void(bool)> look,
                       double PlanetaryAlignmentsListItem::*jd) {
        if (!button) return;
        if (look) {
            button->OnButtonDown.Subscribe([look](Interface::Button*) { look(true); });
            button->OnButtonUp.Subscribe([look](Interface::Button*) { look(false); });
        }
        // The member pointer is read at click time. Awake runs before SetState has filled the
        // dates, so capturing the value here would report 0 for good.
        button->OnButtonClick.Subscribe([this, jd](Interface::Button*) { Tap(this->*jd); });
    };
    wire(
        _startButton.get(),
        [this](bool down) {
            Paint(_startNum.get(), down ? _datePressedColor : _dateNormalColor);
            Paint(_startText.get(), down ? _datePressedColor : _dateNormalColor);
        },
        &PlanetaryAlignmentsListItem::startJd_);
    wire(
        _endButton.get(),
        [this](bool down) {
            Paint(_endNum.get(), down ? _datePressedColor : _dateNormalColor);
            Paint(_endText.get(), down ? _datePressedColor : _dateNormalColor);
        },
        &PlanetaryAlignmentsListItem::endJd_);
    wire(
        _bestButton.get(),
        [this](bool down) { Paint(_bestDateText.get(), down ? _bestPressedColor : _bestNormalColor); },
        &PlanetaryAlignmentsListItem::bestJd_);
    // The row as a whole reports the best moment and has no pressed look, hence the empty
    // function.
    wire(_button.get(), {}, &PlanetaryAlignmentsListItem::bestJd_);
}

// Common end of every tap. The sound plays even when no DateClicked handler is set.
void PlanetaryAlignmentsListItem::Tap(double jdUtc) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (DateClicked) DateClicked(jdUtc);
}

// Call it again to show another alignment. The provider and icon loader are kept as raw pointers
// and used later by LayoutControl, so both must outlive the row or be replaced here first.
void PlanetaryAlignmentsListItem::SetState(const IPlanetaryAlignmentsProvider* provider,
                                           const Sky::ILocationProvider* places, const PlanetsPanelIconsLoader* icons,
                                           int section, int index) {
    _alignmentsProvider = provider;
    _iconsLoader = icons;
    _section = section;
    _index = index;
    // Without a provider the old texts and dates stay as they were, and no new layout is asked
    // for.
    if (!provider) return;
    // Dates are shown in the observer's time zone, or in UTC when there is no location provider.
    const auto& zone = places ? places->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    startJd_ = provider->GetAlignmentStartJd(section, index);
    endJd_ = provider->GetAlignmentEndJd(section, index);
    bestJd_ = provider->GetAlignmentBestDateJd(section, index);
    const double angle = provider->GetAlignmentBestAngle(section, index);
    if (_startNum) _startNum->Text(PlanetsDataFormatter::AlignmentStartDayText(startJd_, zone));
    if (_startText) _startText->Text(PlanetsDataFormatter::AlignmentStartMonthText(startJd_, zone));
    if (_endNum) _endNum->Text(PlanetsDataFormatter::AlignmentEndDayText(endJd_, zone));
    if (_endText) _endText->Text(PlanetsDataFormatter::AlignmentEndMonthText(endJd_, zone));
    if (_bestDateText) _bestDateText->Text(PlanetsDataFormatter::AlignmentBestDateText(bestJd_, zone));
    if (_bestDateAngle) _bestDateAngle->Text(PlanetsDataFormatter::AlignmentBestAngleText(angle));
    // New texts have new widths, and the row's size may not change, so the size test in OnLayout
    // alone would miss this.
    _needLayout = true;
}

int PlanetaryAlignmentsListItem::IconCount() const {
    return _iconsControl ? _iconsControl->sceneObject()->childCount() : 0;
}

void PlanetaryAlignmentsListItem::OnLayout() {
    const auto now = get_size(true);
    // For float, min() is the smallest positive normal value, not the most negative one, so this
    // rejects zero and negative sizes. _needLayout stays set and the work waits for a real size.
    constexpr float tiny = std::numeric_limits<float>::min();
    if (now.x < tiny || now.y < tiny) return;
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // Compares the squared distance: a size change under 0.00001 counts as none.
    if (!_needLayout && dx * dx + dy * dy < 1e-10f) return;
    _needLayout = false;
    _prevSize = now;
    // Styling comes before LayoutControl because font sizes affect the text widths measured there.
    Style(sceneObject());
    LayoutControl();
}

// Works from the outside in: the date columns first, then the lines between them and the best
// date, then the icons in the room the columns leave.
void PlanetaryAlignmentsListItem::LayoutControl() {
    if (!_contentControl || !_startDateControl || !_endDateControl) return;
    const float width = get_size(true).x;
    const float contentWidth = width - _contentControl->BorderMin.x - _contentControl->BorderMax.x;
    for (auto [column, num, month] : {std::tuple{_startDateControl.get(), _startNum.get(), _startText.get()},
                                      std::tuple{_endDateControl.get(), _endNum.get(), _endText.get()}}) {
        const float monthWidth = TextWidth(month);
        if (month) month->DesignSize.x = monthWidth;
        // A column is as wide as the wider of its day number and its month.
        column->DesignSize.x = std::max(TextWidth(num), monthWidth);
    }
    const float bestWidth = TextWidth(_bestDateText.get());
    if (_bestDateText) _bestDateText->DesignSize.x = bestWidth;
    if (_bestDateAngleControl && _bestDateAngle)
        _bestDateAngleControl->DesignSize.x = TextWidth(_bestDateAngle.get()) + _bestDateAngle->BorderMin.x;
    // Both lines keep the end column's margin from the outer edge.
    const float outer = _endDateControl->BorderMin.x + _endDateControl->DesignSize.x;
    // Distance from either content edge to the far side of the centred best date, plus the gap.
    // With a content width of 300, a best date of 80 and a gap of 6 it is 196: the text covers 110
    // to 190, the first line ends at 104 and the second starts at 196.
    const float middle = _lineSpace + (contentWidth + bestWidth) / 2;
    if (_line1) {
        _line1->BorderMin.x = outer + _lineSpace;
        _line1->BorderMax.x = middle;
    }
    if (_line2) {
        _line2->BorderMin.x = middle;
        _line2->BorderMax.x = _lineSpace + outer;
    }

    if (_iconsControl) {
        auto* icons = _iconsControl->sceneObject();
        // Old icons go before new ones are made, or each layout would add another set. Counting
        // down keeps the remaining indices valid as children disappear.
        for (int i = icons->childCount() - 1; i >= 0; --i) Engine::Object::DestroyImmediate(icons->GetChild(i));
        const float room = contentWidth - _startDateControl->DesignSize.x - _endDateControl->DesignSize.x;
        // Small icons are used when a full set of normal ones would not fit. With the defaults
        // that is 7 * 24 + 6 * 4 = 192, whatever number of planets this alignment has.
        smallIcons_ = room < _iconSize.y * _maxIconCount + _iconsSpace * (_maxIconCount - 1);
        const float slot = smallIcons_ ? _iconSize.x : _iconSize.y;
        float right = 0;
        const auto ids = _alignmentsProvider ? _alignmentsProvider->GetAlignmentPlanetIds(_section, _index)
                                             : std::vector<std::int32_t>{};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto original =
                _iconsLoader ? _iconsLoader->Icon(Sky::SkyObjectType::Planet, ids[i], smallIcons_) : nullptr;
            // A planet without an icon leaves its slot empty, since positions follow i and not the
            // number of icons made.
            if (!original) continue;
            auto* node = Engine::Instantiate(original, icons->transform());
            auto* icon = node ? node->GetComponent<Interface::Control>() : nullptr;
            if (!icon) continue;
            node->SetLayerRecursively(sceneObject()->layer());
            const float w = icon->DesignSize.x;
            icon->Anchor = {MIN_SIDE, MAX_SIDE};
            // Centres the icon in its slot. With a slot of 24 and a gap of 4, an icon 20 wide at i
            // = 2 starts at 2 + 2 * 28 = 58.
            icon->BorderMin.x = (slot - w) / 2 + static_cast<float>(i) * (slot + _iconsSpace);
            icon->BorderMax.y = (slot - w) / 2;
            right = icon->BorderMin.x + w;
        }
        // The box ends at the last icon's right edge, so its width is 0 when no icon was made.
        _iconsControl->DesignSize = {right, slot};
        Style(icons);
    }
}

} // namespace Morvane::Noctilo::PlanetsPanel
