/*
 * Feeds the sky clock's local time into a set of drums and writes the confirmed choice back. Awake
 * builds the drum view, hooks its confirmation to Confirm and stores the clock's limits; WillOpen
 * then loads the drums from the clock. Confirm returns true only after the clock has been set and
 * the panel told to close.
 */
#include "app/Interface/TimeMachine/NewTimePickView.h"

#include <algorithm>

#include "app/Interface/Navigation/NavigationManager.h"
#include "astronomy/AstroDate.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ITimeProvider.h"

namespace Morvane::Noctilo::Menu {

void NewTimePickView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewTimePickView>("Morvane.Noctilo.Menu.NewTimePickView")
        .Inherit<Interface::Panel>()
        .Field("timepickViewTemplate", &NewTimePickView::timepickViewTemplate);
}

bool NewTimePickView::Open() { return OpenFromTemplate<NewTimePickView>(kTemplatePath); }

void NewTimePickView::Awake() {
    Navigation::PickPanel::Awake();
    timepickView = MakeView<Interface::TimePickView>(timepickViewTemplate);
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    // The limits of the clock now; a later change of them does not reach this panel.
    if (_timeProvider) {
        _minDate = _timeProvider->MinJd();
        _maxDate = _timeProvider->MaxJd();
    }
    if (timepickView) timepickView->SettingTime = [this] { return Confirm(); };
    else Engine::Debug::LogError("NewTimePickView.Awake: no time pick view");
    if (timepickView) SetConfirmCaption(timepickView->confirmButton);
    SetUpBar(Localization::Localize("CALENDAR_CUSTOM_TIME"));
}

void NewTimePickView::WillOpen() {
    Navigation::PickPanel::WillOpen();
    // Any missing part leaves the drums as they are; Confirm repeats these checks for itself.
    if (!_timeProvider || !timepickView || !timepickView->timePicker) return;
    const Astronomy::AstroDate local(_timeProvider->Jd(), _timeProvider->TimeZone());
    timepickView->timePicker->Time({local.year, local.month, local.day, local.hour, local.minute});
}

bool NewTimePickView::Confirm() {
    auto* drums = timepickView ? timepickView->timePicker : nullptr;
    // Drums in motion have no settled value to read, so nothing is written and the view gets
    // false.
    if (!drums || drums->IsAnimating()) return false;
    if (!_timeProvider) return false;
    const auto [year, month, day, hour, minute] = drums->Time();
    // Seconds are fixed at 0: opening at 21:37:45 and confirming untouched drums sets 21:37:00.
    const Astronomy::AstroDate picked(year, month, day, hour, minute, 0, _timeProvider->TimeZone());
    // A date beyond a limit lands on that limit instead of being refused, and the panel still
    // closes.
    _timeProvider->Jd(std::clamp(picked.jd, _minDate, _maxDate));
    _timeProvider->Now(false);
    // Listeners run after the clock has its new moment and has left now mode, but before the panel
    // closes.
    OnTimeSelected.Raise();
    Close();
    return true;
}

} // namespace Morvane::Noctilo::Menu
