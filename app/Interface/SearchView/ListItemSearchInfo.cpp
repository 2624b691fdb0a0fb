/*
 * Drives the altitude, rise and set controls as one line, any of which may be absent. SetValues
 * decides which are shown and which dates they hold; SetLeftBorder relies on both, so it has to
 * follow a change of values. Hidden controls take up no step.
 */
#include "app/Interface/SearchView/ListItemSearchInfo.h"

#include "app/Interface/SearchView/ListItemSearchInfoControl.h"
#include "common/Device.h"

namespace Morvane::Noctilo {

std::optional<bool> ListItemSearchInfo::Is12HourOverride;

void ListItemSearchInfo::SetValues(const std::string& altitude, std::optional<double> rise, std::optional<double> set,
                                   const Astronomy::AstronomyTimeZoneInfo& zone) {
    if (_altitude) {
        // An empty altitude hides its control and leaves the old text in it.
        _altitude->SetActive(!altitude.empty());
        if (!altitude.empty()) _altitude->SetText(altitude);
    }
    if (_rise) _rise->SetTime(rise, zone);
    if (_set) _set->SetTime(set, zone);
}

void ListItemSearchInfo::SetInfoColor(const std::string& tag) {
    for (auto* c : {_altitude, _rise, _set})
        if (c) c->SetColor(tag);
}

bool ListItemSearchInfo::IsActive() const {
    for (auto* c : {_altitude, _rise, _set})
        if (c && c->IsShown() && c->enabled()) return true;
    return false;
}

double ListItemSearchInfo::RiseJD() const { return _rise && _rise->EventJD() ? *_rise->EventJD() : 0; }

double ListItemSearchInfo::SetJD() const { return _set && _set->EventJD() ? *_set->EventJD() : 0; }

void ListItemSearchInfo::SetLeftBorder(float x) {
    const auto shown = [](ListItemSearchInfoControl* c) { return c && c->IsShown(); };
    if (_altitude) _altitude->BorderMin.x = x;
    // With x 10 and the default spacings, a shown altitude sits at 10 and the first time at 70.
    // Rise before set puts the set at 130, or at 150 on a 12-hour clock, whose times are longer.
    float p = shown(_altitude) && (shown(_rise) || shown(_set)) ? x + _spacing24Hour : x;
    // If either date is missing or both are equal, the set takes the first place.
    const bool riseFirst = _rise && _set && _rise->EventJD() && _set->EventJD() && *_rise->EventJD() < *_set->EventJD();
    ListItemSearchInfoControl* first = riseFirst ? _rise : _set;
    ListItemSearchInfoControl* second = riseFirst ? _set : _rise;
    if (first) first->BorderMin.x = shown(first) ? p : x;
    if (shown(first) && shown(second)) {
        const bool twelve = Is12HourOverride ? *Is12HourOverride : Device::Is12HourFormat();
        p += twelve ? _spacing12Hour : _spacing24Hour;
    }
    // If only the second is shown, p has not moved on and it takes the first slot.
    if (second) second->BorderMin.x = shown(second) ? p : (first ? first->BorderMin.x : x);
}

void ListItemSearchInfo::SetRightBorder(float x) {
    for (auto* c : {_altitude, _rise, _set})
        if (c) c->BorderMax.x = x;
}

} // namespace Morvane::Noctilo
