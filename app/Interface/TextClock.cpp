/*
 * Rewrites the clock's text cells by comparing localTime with the copy kept from the previous
 * Update. The hour and the AM cell are refreshed together, as both depend on the 12-hour setting.
 * The layout then fits the button's width to the last cell in use.
 */
#include "app/Interface/TextClock.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Device.h"
#include "common/Interface/Controls/SpriteText.h"
#include "math/MathEx.h"

namespace Morvane::Interface {

TextClock::TextClock() : lastLocalTime(0.0, Astronomy::AstronomyTimeZoneInfo::Utc()) {}

void TextClock::Awake() {
    Button::Awake();
    for (auto* t : {YearText, MonthText, DayText, HourText, MinuteText, AM}) {
        if (t && !_characterSizeTag.empty()) t->_characterSizeTag = _characterSizeTag;
    }
    // Kept before Update widens the cell, so the widening never adds up.
    if (YearText) yearInitialWidth_ = YearText->DesignSize.x;
    UseAmPm = Device::Is12HourFormat();
    if (AM) AM->SetActive(UseAmPm);
}

// The device setting can change while the app is away; Update notices the difference through the
// AM cell.
void TextClock::OnApplicationPause(bool paused) {
    if (!paused) UseAmPm = Device::Is12HourFormat();
}

std::optional<std::string> TextClock::AmPmText(const Astronomy::AstroDate& date, bool amPm) {
    if (!amPm) return std::nullopt;
    return MathLib::MathEx::Remainder(date.hour, 24) < 12 ? "AM" : "PM";
}

// In 12-hour form 0 gives "12", 12 stays "12" and 13 gives "01"; in 24-hour form 9 gives "09".
std::string TextClock::Hour(const Astronomy::AstroDate& date, bool amPm) {
    int h = MathLib::MathEx::Remainder(date.hour, 24);
    if (amPm) h = h > 12 ? h - 12 : (h == 0 ? 12 : h);
    return (h < 10 ? "0" : "") + std::to_string(h);
}

void TextClock::OnLayout() {
    Button::OnLayout();
    const SpriteText* last = UseAmPm && AM ? AM : MinuteText;
    // The right edge of the last cell: starting at 120 with width 30 it makes the button 150 wide.
    if (last) DesignSize.x = last->BorderMin.x + last->DesignSize.x;
}

void TextClock::Update() {
    Button::Update();
    if (localTime.year != lastLocalTime.year) {
        if (YearText) {
            YearText->Text(std::to_string(localTime.year));
            // Long negative years need room for the sign. A width of 60 becomes 90 starting at
            // -30, so the right edge stays at 60 and the month is not pushed.
            const float extra = localTime.year <= -99 ? yearInitialWidth_ / 2 : 0;
            YearText->DesignSize.x = yearInitialWidth_ + extra;
            YearText->BorderMin.x = -extra;
        }
    }
    if ((localTime.month != lastLocalTime.month) && MonthText) MonthText->Text(std::to_string(localTime.month));
    if ((localTime.day != lastLocalTime.day) && DayText) DayText->Text(std::to_string(localTime.day));
    // A changed setting must also rewrite the hour, since 13 and 01 are the same hour.
    const bool amDiffers = AM && AM->sceneObject()->activeSelf() != UseAmPm;
    if (localTime.hour != lastLocalTime.hour || amDiffers) {
        if (AM) {
            AM->SetActive(UseAmPm);
            AM->Text(AmPmText(localTime, UseAmPm).value_or(""));
        }
        if (HourText) HourText->Text(Hour(localTime, UseAmPm));
    }
    if ((localTime.minute != lastLocalTime.minute) && MinuteText) MinuteText->Text(std::to_string(localTime.minute));
    // Copied last, after all comparisons have used the old value.
    lastLocalTime = localTime;
}

} // namespace Morvane::Interface
