/*
 * Shows the date drums, the time drums or both, lines them up from left to right with the group
 * centred, and hands over the picked time on confirm. Mode and a change of the hour format both go
 * through ChangeDrumFields, which sets visibility first and positions second, because the
 * positions read the AmPm flag that the visibility step writes. The warning label is sized apart
 * from this, by a routine that runs at the end of a frame.
 */
#include "common/Interface/Controls/TimePickView.h"

#include <cmath>

#include "common/Device.h"
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Interface {

namespace {

void Show(Control* c, bool shown) {
    if (c) c->sceneObject()->SetActive(shown);
}

} // namespace

void TimePickView::Awake() {
    Control::Awake();
    _hourFormatObserver = ServiceInitializer::Instance<Formatters::IHourFormatObserver>();
    // The callback captures this, so OnDestroy has to remove it by the id kept here. Without an
    // observer IsAmPm asks the device directly, and no change is reported.
    if (_hourFormatObserver)
        hourFormatSubscription_ = _hourFormatObserver->AddHourFormatChanged([this] { OnHourFormatChanged(); });
    UpdateText();
    if (confirmButton) confirmButton->OnButtonClick.Subscribe([this](Button*) { ConfirmButton_OnButtonClick(); });
}

void TimePickView::OnDestroy() {
    if (_hourFormatObserver && hourFormatSubscription_ >= 0)
        _hourFormatObserver->RemoveHourFormatChanged(hourFormatSubscription_);
    hourFormatSubscription_ = -1;
}

bool TimePickView::IsAmPm() const {
    return _hourFormatObserver ? _hourFormatObserver->IsAmPm() : Device::Is12HourFormat();
}

void TimePickView::Mode(DrumMode mode) {
    _drumMode = mode;
    ChangeDrumFields(mode);
}

void TimePickView::ChangeDrumFields(DrumMode mode) {
    if (!timePicker) return;
    // The picker is off while its fields change and is switched on at the end, whatever its state
    // was before the call.
    timePicker->SetActive(false);
    SetTimeActive(mode != Time, mode != Date);
    SetTimeBorder(mode != Time, mode != Date, mode);
    timePicker->SetActive(true);
}

void TimePickView::SetTimeActive(bool showDate, bool showTime) {
    if (!timePicker) return;
    auto& p = *timePicker;
    for (Control* d : {static_cast<Control*>(p.Year), static_cast<Control*>(p.Month), static_cast<Control*>(p.Day)})
        Show(d, showDate);
    for (Control* t : {static_cast<Control*>(p.Hour), static_cast<Control*>(p.Minute), static_cast<Control*>(p.Colon)})
        Show(t, showTime);
    p.AmPm = showTime && IsAmPm();
}

void TimePickView::SetTimeBorder(bool showDate, bool, DrumMode mode) {
    if (!timePicker) return;
    auto& p = *timePicker;
    if (!p.Hour || !p.Minute || !p.Day) return;
    // For example, with Day at 100 and 60 wide, Hour starts at 180. If Hour and Minute are 50
    // wide, Colon goes to 229, overlapping Hour by 1, Minute to 234 and Am to 288.
    const float x0 = showDate ? p.Day->BorderMin.x + p.Day->DesignSize.x + 20 : 0;
    p.Hour->BorderMin.x = x0;
    if (p.Colon) p.Colon->BorderMin.x = x0 + p.Hour->DesignSize.x - 1;
    p.Minute->BorderMin.x = p.Hour->BorderMin.x + p.Hour->DesignSize.x + 4;
    if (p.Am) p.Am->BorderMin.x = p.Minute->BorderMin.x + p.Minute->DesignSize.x + 4;
    // The last shown drum gives the right edge of the group. With Am at 288 and 40 wide in a view
    // 400 wide, the group starts at (400 - 40 - 288) / 2 = 36.
    Control* last = mode == Date ? static_cast<Control*>(p.Day)
                                 : (p.AmPm && p.Am ? static_cast<Control*>(p.Am) : static_cast<Control*>(p.Minute));
    // The group of drums is centred in the view.
    p.BorderMin.x = (get_size(true).x - last->DesignSize.x - last->BorderMin.x) / 2;
}

const std::string& TimePickView::FormatText() {
    // Looked up once and kept, so a later change of language does not reach a text already cached.
    if (_formatText.empty()) _formatText = Localization::Localize("TIME_LIMITED_FOR_OBJECT");
    return _formatText;
}

void TimePickView::UpdateText() {
    if (_warningText) StartRoutine(SizeWarning());
}

Engine::Routine TimePickView::SizeWarning() {
    co_await Engine::WaitForEndOfFrame{};
    // The label is tested again because the field may have been cleared during the wait.
    if (!_warningText) co_return;
    const float ps = _warningText->PixelScale();
    Engine::Vector2 s = _warningText->Measurement().CalcSize(*_warningText->TextStyle(),
                                                             Engine::Utf16::FromUtf8(_warningText->Text()), true);
    s = Engine::Vector2(s.x / ps, s.y / ps);
    const float w = get_size(true).x - _warningText->BorderMin.x - _warningText->BorderMax.x;
    if (w <= 0) co_return;
    // Estimates the wrapped lines from the unwrapped width. A text 500 wide and 20 high in a width
    // of 200 counts as 3 lines, giving a height of 20 * 1.5 * 3 = 90.
    const float lines = std::ceil(s.x / w);
    _warningText->DesignSize.y = std::trunc(s.y * 1.5f * lines);
}

void TimePickView::OnHourFormatChanged() {
    if (timePicker) timePicker->AmPm = IsAmPm() && _drumMode != Date;
    ChangeDrumFields(_drumMode);
}

void TimePickView::ConfirmButton_OnButtonClick() {
    // Listeners receive this to call when they are done, and it uses the view, so it must not be
    // called after the view is gone. With no listener or no picker it runs at once.
    Completion completion = [this] {
        if (SettingTime) SettingTime();
    };
    if (!TimeSelected.HasListeners() || !timePicker) {
        completion();
        return;
    }
    TimeSelected.Raise(timePicker->Time(), completion);
}

} // namespace Morvane::Interface
