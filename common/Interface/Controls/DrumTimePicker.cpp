/*
 * Maps endless drum indices to a date and clock time and keeps the drums consistent with each
 * other. Awake gives the drums their label functions and change handlers. A turn of the year,
 * month or day drum goes through DateChanged to CheckBadDay, which scrolls away from a day the
 * month lacks, while hour and AM/PM turns adjust each other. TimeChanged carries no value, so
 * listeners read Time(), which wraps the current indices into calendar ranges.
 */
#include "common/Interface/Controls/DrumTimePicker.h"

#include <algorithm>

#include "common/Device.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/MouseManager.h"
#include "common/Localization/Localization.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Interface::Alerts {

namespace {

// Remainder that stays in 0..n-1 for negative a too, where % alone would not: Rem(-1, 24) is 23.
// Drums can be turned below zero, so indices pass through here.
int Rem(int a, int n) { return ((a % n) + n) % n; }

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

int DrumTimePicker::AmIndexByHourIndex(int hourIndex) { return Rem(hourIndex, 24) > 11 ? 1 : 0; }

std::string DrumTimePicker::AMstring() { return Localization::Localize("COMMON_HOUR_AM", "common"); }
std::string DrumTimePicker::PMstring() { return Localization::Localize("COMMON_HOUR_PM", "common"); }

std::string DrumTimePicker::HourLabel(int index, bool twelveHour) {
    int h = Rem(index, 24);
    // Midnight and noon both read 12: index 0 gives "12", 12 gives "12" and 13 gives "01".
    if (twelveHour) h = h == 0 ? 12 : h > 12 ? h - 12 : h;
    return TwoDigits(h);
}

// The month must be 1 to 12, since it indexes the table directly. Century years are leap only when
// divisible by 400: 1900 has 28 days in February, 2000 has 29.
int DrumTimePicker::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

void DrumTimePicker::Awake() {
    Control::Awake();
    AmPm = Device::Is12HourFormat();
    if (Am) Am->sceneObject()->SetActive(AmPm);
    if (Year) Year->GetString = [](int i) { return Formatters::DateTimeFormatter::FormatYearInDate(i); };
    if (Month) Month->GetString = [](int i) { return Formatters::DateTimeFormatter::FormatMonthInDate(Rem(i, 12)); };
    // The day drum has 31 labels in every month; index 0 reads as 31 and index 32 as 1.
    // CheckBadDay deals with the days a month lacks.
    if (Day) Day->GetString = [](int i) { return Formatters::DateTimeFormatter::FormatDayInDate(Rem(i - 1, 31) + 1); };
    if (Hour) Hour->GetString = [this](int i) { return HourLabel(i, AmPm); };
    if (Minute) Minute->GetString = [](int i) { return TwoDigits(Rem(i, 60)); };
    if (Am) Am->GetString = [](int i) { return i == 0 ? AMstring() : i == 1 ? PMstring() : std::string(); };

    if (Year)
        Year->OnIndexChanged = [this](int i, int) { DateChanged(i, Month->CurrentIndex(), Day->CurrentIndex(), 0); };
    if (Month)
        Month->OnIndexChanged = [this](int i, int) { DateChanged(Year->CurrentIndex(), i, Day->CurrentIndex(), 0); };
    // The day drum alone passes a direction, so that a turn past the month's end can carry on into
    // day 1 instead of springing back.
    if (Day)
        Day->OnIndexChanged = [this](int i, int prev) {
            DateChanged(Year->CurrentIndex(), Month->CurrentIndex(), i, i - prev);
        };
    if (Hour)
        Hour->OnIndexChanged = [this](int i, int) {
            if (Am) Am->ScrollToIndex(AmIndexByHourIndex(i));
            TimeChanged.Raise();
        };
    if (Minute) Minute->OnIndexChanged = [this](int, int) { TimeChanged.Raise(); };
    // At hour index 9, a turn from AM to PM gives 21 and the turn back gives 9, so the 12-hour
    // label stays the same.
    if (Am)
        Am->OnIndexChanged = [this](int i, int prev) {
            // Only a turn by the user moves the hour; the hour drum's own coupling does not.
            if (MouseManager::FocusControl() == Am && Hour && i != prev)
                Hour->CurrentIndex(Hour->CurrentIndex() + (i > prev ? 12 : -12));
            TimeChanged.Raise();
        };
    for (TextDrum* d : Drums())
        if (d) d->Invalidate();
}

void DrumTimePicker::DateChanged(int year, int month, int day, int direction) {
    CheckBadDay(year, month, day, direction, true);
    // While the day drum is still scrolling, perhaps to a valid day, the event is held back; the
    // day drum's own index change comes through here again.
    if (!Day || !Day->IsScrolling()) TimeChanged.Raise();
}

// Returns true if the year is out of range or the day does not exist in the month. A positive
// direction means the day drum was turned forwards; zero or less falls back to the month's last
// day.
bool DrumTimePicker::CheckBadDay(int yearIndex, int monthIndex, int dayIndex, int direction, bool scroll) {
    if (yearIndex > MaxYear || yearIndex < -MaxYear) {
        if (Year) Year->ScrollToIndex(std::clamp(yearIndex, -MaxYear, MaxYear));
        return true;
    }
    int y = std::min(yearIndex, 9999);
    // Years below 1 borrow the leap pattern of a year in 1..2000, which works because 2000 is a
    // multiple of 400: year 0 maps to 2000 and year -100 to 1900.
    if (y < 1) y = Rem(y - 1, 2000) + 1;
    const int days = DaysInMonth(y, Rem(monthIndex - 1, 12) + 1);
    const int k = Rem(dayIndex - 1, 31);
    if (k + 1 > days && scroll) {
        // dayIndex - k is the index of day 1 in the current turn of the drum. For a 28-day
        // February at index 30, k is 29: falling back gives 30 - 29 + 27 = 28, going forwards
        // gives 32, which reads as day 1.
        if (Day) Day->ScrollToIndex(dayIndex - k + (direction < 1 ? days - 1 : 31));
        return true;
    }
    return k + 1 > days;
}

bool DrumTimePicker::IsBadDay() {
    return CheckBadDay(Year->CurrentIndex(), Month->CurrentIndex(), Day->CurrentIndex(), 0, false);
}

DrumTimePicker::PickedTime DrumTimePicker::Time() const {
    return {YearByIndex(Year->CurrentIndex()), Rem(Month->CurrentIndex() - 1, 12) + 1,
            Rem(Day->CurrentIndex() - 1, 31) + 1, Rem(Hour->CurrentIndex(), 24), Rem(Minute->CurrentIndex(), 60)};
}

// The parts serve as drum indices unchanged, and Time() reads them back by wrapping: month 12 is
// index 12, then Rem(11, 12) + 1 = 12.
void DrumTimePicker::Time(const PickedTime& t) {
    auto [year, month, day, hour, minute] = t;
    Year->CurrentIndex(IndexByYear(year));
    Month->CurrentIndex(month);
    Day->CurrentIndex(day);
    Hour->CurrentIndex(hour);
    Minute->CurrentIndex(minute);
    if (Am) Am->CurrentIndex(AmIndexByHourIndex(hour));
}

void DrumTimePicker::OnLayout() {
    // Acts only when AmPm no longer matches the AM/PM drum's visibility. The hour drum is
    // invalidated as well because its labels depend on AmPm.
    if (!Am || Am->sceneObject()->activeSelf() == AmPm) return;
    if (Hour) Hour->Invalidate();
    Am->sceneObject()->SetActive(AmPm);
}

void DrumTimePicker::Stop() {
    for (TextDrum* d : Drums())
        if (d) d->Stop();
}

void DrumTimePicker::StopScrolling() {
    for (TextDrum* d : Drums())
        if (d) d->StopScrolling();
}

bool DrumTimePicker::IsAnimating() const {
    auto drums = Drums();
    return std::any_of(drums.begin(), drums.end(), [](TextDrum* d) { return d && d->IsScrolling(); });
}

bool DrumTimePicker::IsMoving() const {
    auto drums = Drums();
    return std::any_of(drums.begin(), drums.end(), [](TextDrum* d) { return d && d->IsMoving(); });
}

} // namespace Morvane::Interface::Alerts
