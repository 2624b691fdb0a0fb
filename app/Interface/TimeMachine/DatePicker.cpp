/*
 * Lets the user step a local calendar date and tells listeners about it. Previous, next, today and
 * an accepted alert reply all end in Changed, which stores the Julian date, refreshes the text and
 * the today button, then raises DateChanged. SetState stores and refreshes too but raises nothing,
 * so an owner can push a date in without hearing it back. Without a time provider dates are shown
 * in UTC, and the today and alert buttons only click.
 */
#include "app/Interface/TimeMachine/DatePicker.h"

#include "app/Interface/Alerts/IDateTimeAlert.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"

#include <cmath>

namespace Morvane::Noctilo {

void DatePicker::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DatePicker>("Morvane.Noctilo.DatePicker").Inherit<Interface::Control>();
}

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

void DatePicker::Awake() {
    Control::Awake();
    timeProvider_ = ServiceInitializer::Instance<Sky::ITimeProvider>();
    if (_prevButton) _prevButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnPrev(); });
    if (_nextButton) _nextButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnNext(); });
    if (_nowButton) _nowButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnNow(); });
    // The day's text is the button that opens the drums.
    if (!_alertButton)
        if (Engine::SceneObject* node = sceneObject()->Find(kAlertButtonName))
            _alertButton = node->GetComponent<Interface::Button>();
    if (_alertButton) _alertButton->OnButtonClick.Subscribe([this](Interface::Button*) { OnAlert(); });
}

const Astronomy::AstronomyTimeZoneInfo& DatePicker::Zone() const {
    return timeProvider_ ? timeProvider_->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

void DatePicker::SetState(double jdUtc) {
    jd_ = jdUtc;
    UpdateDate();
}

std::string DatePicker::FormatDate(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone) {
    const Astronomy::AstroDate date(jdUtc, timeZone);
    return TimePicker::format_year(date.year) + "." + TimePicker::date_int(date.month) + "." +
           TimePicker::date_int(date.day);
}

bool DatePicker::IsToday(double jdUtc) const {
    if (!timeProvider_) return false;
    const auto& zone = Zone();
    // Day starts are compared with a tolerance of one minute (1/1440 day) because they are
    // computed doubles. 09:00 and 22:00 of one local day differ by about 0 here, neighbouring days
    // by about 1.
    return std::abs(Astronomy::TimeUtils::StartOfDay(jdUtc, zone) -
                    Astronomy::TimeUtils::StartOfDay(timeProvider_->NowJd(), zone)) < 1.0 / 1440;
}

void DatePicker::UpdateDate() {
    if (_dateText) _dateText->Text(FormatDate(jd_, Zone()));
    if (_nowButton) _nowButton->Enabled(!IsToday(jd_));
}

void DatePicker::Changed(double jdUtc, bool now) {
    jd_ = jdUtc;
    UpdateDate();
    // Raised last, so a handler that calls Jd() already gets the new date.
    DateChanged.Raise(jd_, now);
}

void DatePicker::OnPrev() {
    PlayClick();
    // Moves exactly 24 hours and keeps the fraction of the day, unlike OnNow and the alert, which
    // store the start of the local day. The flag is worked out for the target date, not for the
    // one being left.
    Changed(jd_ - 1, IsToday(jd_ - 1));
}

void DatePicker::OnNext() {
    PlayClick();
    Changed(jd_ + 1, IsToday(jd_ + 1));
}

void DatePicker::OnNow() {
    PlayClick();
    if (!timeProvider_) return;
    Changed(Astronomy::TimeUtils::StartOfDay(timeProvider_->NowJd(), Zone()), true);
}

void DatePicker::OnAlert() {
    PlayClick();
    auto* alert = ServiceInitializer::Instance<IDateTimeAlert>();
    if (!alert || !timeProvider_) return;
    const auto& zone = Zone();
    auto* locations = ServiceInitializer::Instance<Sky::ILocationProvider>();
    const Sky::SkyParams params(jd_, locations ? locations->CurrentLocation() : nullptr, zone);
    const Astronomy::AstroDate lower(timeProvider_->MinJd(), zone), upper(timeProvider_->MaxJd(), zone);
    alert->SetTime(params, lower, upper, DrumMode::Date,
                   [this](const std::string& reply, const Sky::SkyParams& picked) {
                       // Any other reply leaves the date as it is and raises no event.
                       if (reply != "ButtonOk") return;
                       // The picked time of day is dropped, and the zone is asked for again when
                       // the reply arrives.
                       const double day = Astronomy::TimeUtils::StartOfDay(picked.Jd, Zone());
                       Changed(day, IsToday(day));
                   });
}

} // namespace Morvane::Noctilo
