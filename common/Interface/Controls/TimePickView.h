#pragma once
#include <functional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Formatters {
class IHourFormatObserver;
}

namespace Morvane::Interface {

class Button;
class SpriteText;

// The control around the date and time drums: date and time, date only or
// time only; follows the device's 12/24-hour setting, sizes a warning label
// and hands the picked time to its owner on confirm. Main thread only.
class TimePickView : public Control {
public:
    enum DrumMode { DateAndTime = 0, Date = 1, Time = 2 };
    using Completion = std::function<void()>;
    using TimeSelectedDelegate = Event<Alerts::DrumTimePicker::PickedTime, Completion>;

    SpriteText* _warningText = nullptr;
    Alerts::DrumTimePicker* timePicker = nullptr;
    Button* confirmButton = nullptr;
    TimeSelectedDelegate TimeSelected;
    std::function<bool()> SettingTime;
    std::string _formatText;
    Formatters::IHourFormatObserver* _hourFormatObserver = nullptr;
    DrumMode _drumMode = DateAndTime;

    void Awake() override;
    void OnDestroy() override;
    virtual void SetTimeActive(bool showDate, bool showTime);
    virtual void SetTimeBorder(bool showDate, bool showTime, DrumMode mode);

    DrumMode Mode() const { return _drumMode; }
    void Mode(DrumMode mode);
    void ChangeDrumFields(DrumMode mode);
    const std::string& FormatText();
    void UpdateText();
    bool IsAmPm() const;
    void ConfirmButton_OnButtonClick();

private:
    void OnHourFormatChanged();
    Engine::Routine SizeWarning();
    int hourFormatSubscription_ = -1;
};

} // namespace Morvane::Interface
