#pragma once
#include <array>
#include <functional>
#include <string>
#include <tuple>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {
class SpriteText;
class Sprite9;
} // namespace Morvane::Interface

namespace Morvane::Interface::Alerts {

class TextDrum;

// Six drums that pick a date and a clock time: year (astronomical: 0 is 1 BC),
// month, day, hour, minute and AM/PM in 12-hour mode. Keeps the day valid for
// the month by turning the day drum and couples the hour with AM/PM. The
// time is the drums' positions; nothing else is kept. Main thread only.
class DrumTimePicker : public Control {
public:
    using PickedTime = std::tuple<int, int, int, int, int>; // year, month 1-12, day 1-31, hour 0-23, minute
    using TimeChangedHandler = Event<>;

    TextDrum* Year = nullptr;
    TextDrum* Month = nullptr;
    TextDrum* Day = nullptr;
    TextDrum* Hour = nullptr;
    TextDrum* Minute = nullptr;
    TextDrum* Am = nullptr;
    SpriteText* Colon = nullptr;
    Sprite9* Line = nullptr;
    bool AmPm = false;
    static constexpr int MaxYear = 9999 - 1000;
    TimeChangedHandler TimeChanged;

    void Awake() override;
    void OnLayout() override;
    virtual void Stop();
    virtual void StopScrolling();
    virtual bool IsAnimating() const;
    virtual bool IsMoving() const;

    PickedTime Time() const;
    void Time(const PickedTime& t);
    bool IsBadDay();
    bool CheckBadDay(int yearIndex, int monthIndex, int dayIndex, int direction, bool scroll);
    static int YearByIndex(int index) { return index; }
    static int IndexByYear(int year) { return year; }
    static int AmIndexByHourIndex(int hourIndex);
    static std::string AMstring();
    static std::string PMstring();
    // The label of an hour index in 24- or 12-hour mode.
    static std::string HourLabel(int index, bool twelveHour);
    // Days of a month (1-12) of a Gregorian year; years below 1 follow the same leap rule.
    static int DaysInMonth(int year, int month);

private:
    std::array<TextDrum*, 6> Drums() const { return {Year, Month, Day, Hour, Minute, Am}; }
    void DateChanged(int year, int month, int day, int direction);
};

} // namespace Morvane::Interface::Alerts
