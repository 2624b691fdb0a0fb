/*
 * Runs the custom-time alert: the drums give a local date and time, and OK stays pressable only
 * while that moment passes the limits. JDTimePick stores the parameters and turns the drums to
 * them; PickedDate reads the drums back in the same zone, and both the limit check and the result
 * go through it. Update repeats the check on every frame, so the buttons follow the drums without
 * waiting for an event.
 */
#include "app/Interface/Alerts/AlertTimePick.h"

#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"

#include <tuple>

namespace Morvane::Noctilo::Alerts {

namespace {

using Interface::TimePickView;

std::string ReplaceAll(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that holds the key itself is not
    // replaced again and the loop ends. The key must not be empty.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The limits lie a century or more apart: a short date's two-digit year
// would make 1904 to 2100 read "04" to "00".
std::string LimitText(const Astronomy::AstroDate& date) {
    using Style = Sky::Formatters::AstroDateFormatter::Style;
    return Sky::Formatters::AstroDateFormatter::Format(date, Style::Medium, Style::Short);
}

} // namespace

void AlertTimePick::Awake() {
    Alert::Awake();
    Title(Localization::Localize("CALENDAR_CUSTOM_TIME"));
    OkTitle(Localization::Localize("COMMON_OK", "common"));
    CancelTitle(Localization::Localize("COMMON_CANCEL", "common"));
    if (timePickView && timePickView->timePicker)
        timePickView->timePicker->TimeChanged.Subscribe([this] { CheckTimeLimits(); });
    if (timeResetButton) {
        timeResetButton->OnButtonClick.Subscribe([this](Interface::Button*) { ResetTime(); });
        if (auto* caption = timeResetButton->sceneObject()->GetComponentInChildren<Interface::SpriteText>(true))
            caption->Text(Localization::Localize("INFO_NOW"));
    }
}

// Without drums nothing can be in motion, so the answer is false and the buttons stay usable.
bool AlertTimePick::DrumsUnsettled() const {
    auto* drums = timePickView ? timePickView->timePicker : nullptr;
    return drums && (drums->IsAnimating() || drums->IsMoving() || drums->IsBadDay());
}

Astronomy::AstroDate AlertTimePick::PickedDate() const {
    const auto& zone = _params.TimeZone;
    // No drums to read: the moment last handed to JDTimePick stands in.
    if (!timePickView || !timePickView->timePicker) return Astronomy::AstroDate(_params.Jd, zone);
    const auto [year, month, day, hour, minute] = timePickView->timePicker->Time();
    // Seconds are zero, so the result lies up to a minute behind a real now; Update allows for
    // that.
    return Astronomy::AstroDate(year, month, day, hour, minute, 0, zone);
}

double AlertTimePick::RealNowJd() const { return Astronomy::TimeUtils::GetNowJD(); }

// Reading the result also records it in _lastValidDate; the other parameters come from the stored
// set.
Sky::SkyParams AlertTimePick::JDTimePick() {
    _lastValidDate = PickedDate();
    return Sky::SkyParams(_lastValidDate.jd, _params);
}

void AlertTimePick::JDTimePick(const Sky::SkyParams& value) {
    // Stored before the drum check, so PickedDate has a moment and a zone even without drums.
    _params = value;
    if (!timePickView || !timePickView->timePicker) return;
    const Astronomy::AstroDate local(value.Jd, value.TimeZone);
    timePickView->timePicker->Time({local.year, local.month, local.day, local.hour, local.minute});
}

TimePickView::DrumMode AlertTimePick::Mode() const {
    return timePickView ? timePickView->Mode() : TimePickView::DateAndTime;
}

void AlertTimePick::Mode(TimePickView::DrumMode mode) {
    if (timePickView) timePickView->Mode(mode);
}

void AlertTimePick::SetTimeLimits(const std::optional<Astronomy::AstroDate>& minDate,
                                  const std::optional<Astronomy::AstroDate>& maxDate) {
    // Limits come as a pair or not at all: a single one is logged and the earlier range stays,
    // while two empty ones lift the range.
    if (minDate.has_value() != maxDate.has_value()) {
        auto show = [](const std::optional<Astronomy::AstroDate>& d) {
            return d ? LimitText(*d) : std::string("null");
        };
        Engine::Debug::LogError("limit is null! " + show(minDate) + ", " + show(maxDate));
        return;
    }
    _minDate = minDate;
    _maxDate = maxDate;
    SetAlertText();
}

void AlertTimePick::SetAlertText() {
    std::string text;
    if (_minDate && _maxDate) {
        text = Localization::Localize("DATETIME_ALERT_LIMITS", "alert");
        text =
            ReplaceAll(ReplaceAll(text, "%{RT_minDate}", LimitText(*_minDate)), "%{RT_maxDate}", LimitText(*_maxDate));
    }
    Text(text);
    UpdateLayout();
}

void AlertTimePick::ButtonOkActive(bool isActive) {
    okActive_ = isActive;
    // The tags must change before ColorizeRecursively, which looks the colours up by key.
    if (buttonOkCaption) buttonOkCaption->colorTag = isActive ? "AlertButtonTextColor" : "AlertShadowText";
    if (auto* substrate = dynamic_cast<Interface::Colored*>(buttonOkSubstrate))
        substrate->colorTag = isActive ? "AlertOkButtonNormalColor" : "AlertShadowButton";
    if (buttonOk) {
        Interface::UIUtils::ColorizeRecursively(buttonOk->sceneObject(), [](const std::string& key) {
            return Interface::Styles::Instance().ColorByKey(key);
        });
        buttonOk->MouseControl(isActive);
    }
}

void AlertTimePick::CheckTimeLimits() {
    // Moving drums give no moment to judge. OK keeps its state here, and Update holds it off
    // meanwhile.
    if (DrumsUnsettled()) return;
    if (!_minDate || !_maxDate) {
        ButtonOkActive(true);
        return;
    }
    ButtonOkActive(InsideLimits(PickedDate(), *_minDate, *_maxDate));
}

void AlertTimePick::ResetTime() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // In date mode the hour and minute stay: 3 May 21:40 reset on 7 June becomes 7 June 21:40.
    if (Mode() == TimePickView::Date && timePickView && timePickView->timePicker) {
        const Astronomy::AstroDate today(RealNowJd(), _params.TimeZone);
        auto [year, month, day, hour, minute] = timePickView->timePicker->Time();
        std::tie(year, month, day) = std::make_tuple(today.year, today.month, today.day);
        timePickView->timePicker->Time({year, month, day, hour, minute});
    } else {
        JDTimePick(Sky::SkyParams(RealNowJd(), _params));
    }
    CheckTimeLimits();
}

void AlertTimePick::Update() {
    Alert::Update();
    // Turning drums or a bad day block both buttons, so neither acts on a half-chosen date.
    if (DrumsUnsettled()) {
        if (timeResetButton) timeResetButton->Enabled(false);
        ButtonOkActive(false);
        return;
    }
    if (timeResetButton) {
        const double now = RealNowJd();
        if (Mode() == TimePickView::Date) {
            const Astronomy::AstroDate today(now, _params.TimeZone), picked = PickedDate();
            timeResetButton->Enabled(
                !(picked.year == today.year && picked.month == today.month && picked.day == today.day));
        } else {
            // In minutes, 1440 to a day. The drums drop the seconds: at 21:40:30 they show 21:40,
            // d is -0.5 and there is nothing to reset; at 21:41:10 d is about -1.17 and the button
            // comes back.
            const double d = (PickedDate().jd - now) * 1440;
            timeResetButton->Enabled(!(-1 < d && d < 0));
        }
    }
    // Turns OK back on once the drums have settled inside the range.
    CheckTimeLimits();
}

} // namespace Morvane::Noctilo::Alerts
