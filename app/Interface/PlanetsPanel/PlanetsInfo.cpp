/*
 * Fills the night strip with the night's time and two planet counts, and fits the counts into one
 * row beside the icon. It subscribes to nothing: the owner calls UpdateControl when the data
 * changes, which writes the texts and flags a layout, and the next OnLayout measures and places
 * them.
 */
#include "app/Interface/PlanetsPanel/PlanetsInfo.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/Interface/PlanetsPanel/PlanetsViewParts.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

void PlanetsInfo::Awake() {
    Control::Awake();
    auto* self = sceneObject();
    _planetsDataProvider = ServiceInitializer::Instance<IPlanetsDataProvider>();
    _locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    _icon = PartAt<Interface::Control>(self, "Icon");
    _time = PartAt<Interface::SpriteText>(self, "Time");
    _planetsTotalNum = PartAt<Interface::SpriteText>(self, "TotalNum");
    _planetsTotalText = PartAt<Interface::SpriteText>(self, "TotalText");
    _planetsAtOnceNum = PartAt<Interface::SpriteText>(self, "AtOnceNum");
    _planetsAtOnceText = PartAt<Interface::SpriteText>(self, "AtOnceText");
    // The captions are set once here, while the numbers beside them change with each update.
    if (_planetsTotalText)
        _planetsTotalText->Text(TextCase::Upper(Localization::Localize("PLANETS_PANEL_INFO_TOTAL_TEXT")));
    if (_planetsAtOnceText)
        _planetsAtOnceText->Text(TextCase::Upper(Localization::Localize("PLANETS_PANEL_INFO_AT_ONCE_TEXT")));
}

void PlanetsInfo::UpdateControl() {
    if (!_planetsDataProvider) return;
    const auto night = _planetsDataProvider->Nighttime();
    // Without a location provider the times are given in UTC.
    const auto& zone = _locationProvider ? _locationProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    if (_time)
        _time->Text(
            PlanetsDataFormatter::FormatNighttimeText(night.Type, night.Interval.Low(), night.Interval.High(), zone));
    // The flag picks the count: false for the planets seen over the whole night, true for those
    // seen at once.
    if (_planetsTotalNum)
        _planetsTotalNum->Text(std::to_string(_planetsDataProvider->GetPlanetsVisibleAtNightCount(false)));
    if (_planetsAtOnceNum)
        _planetsAtOnceNum->Text(std::to_string(_planetsDataProvider->GetPlanetsVisibleAtNightCount(true)));
    // New texts have new widths, so the row must be laid out again even though the strip's size is
    // the same.
    _needLayout = true;
}

void PlanetsInfo::OnLayout() {
    const auto now = get_size(true);
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    if (!_needLayout && dx * dx + dy * dy < 1e-10f) return;
    _needLayout = false;
    _prevSize = now;
    Relayout();
}

void PlanetsInfo::Relayout() {
    const std::array<Interface::SpriteText*, 4> texts = {_planetsTotalNum.get(), _planetsTotalText.get(),
                                                         _planetsAtOnceNum.get(), _planetsAtOnceText.get()};
    // The four texts are sized as one row, so a single missing one cancels the layout.
    for (auto* t : texts)
        if (!t) return;
    const float iconWidth = _icon ? _icon->DesignSize.x : 0;
    const float room = get_size(true).x - iconWidth - _iconSpace;
    float numText = _numTextSpace;
    // Measures the texts at their present character size, stores each width for the placing below
    // and returns the sum; it has to run again after each change of size.
    auto widths = [&] {
        float sum = 0;
        for (auto* t : texts) {
            t->DesignSize.x = t->GetTextWidth(t->Text());
            sum += t->DesignSize.x;
        }
        return sum;
    };
    float sum = widths();
    // One unit of character size at a time, the gap with it, until the four fit.
    while (room < 2 * numText + sum && texts[0]->characterSize > 6) {
        for (auto* t : texts) t->characterSize -= 1;
        numText -= 1;
        sum = widths();
    }
    // Many steps can take the gap below zero, which would make the texts overlap.
    numText = std::max(numText, 0.0f);
    // The gap between the two pairs gets what is left, up to its full size: room 300, gaps of 8
    // and texts of 250 leave 34. When nothing is left it is 0.
    const float textNum = std::clamp(room - 2 * numText - sum, 0.0f, _textNumSpace);
    float right = 0;
    // Places from the right edge inwards, so the calls run from the last text to the first: one 80
    // wide with a gap of 8 puts the next at 88.
    auto place = [&right](Interface::SpriteText* t, float gapAfter) {
        t->Anchor = {MAX_SIDE, MIN_SIDE};
        t->BorderMax.x = right;
        right += t->DesignSize.x + gapAfter;
    };
    place(texts[3], numText);
    place(texts[2], textNum);
    place(texts[1], numText);
    place(texts[0], 0);
    if (_time && _icon) {
        _time->Anchor = {MIN_SIDE, MAX_SIDE};
        _time->BorderMin.x = iconWidth + _iconSpace;
    }
}

} // namespace Morvane::Noctilo::PlanetsPanel
