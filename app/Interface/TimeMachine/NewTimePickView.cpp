#include "app/Interface/TimeMachine/NewTimePickView.h"

#include <algorithm>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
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
        .Inherit<Interface::Panel>();
}

void NewTimePickView::Awake() {
    Navigation::NavigationPanel::Awake();
    auto* self = sceneObject();
    if (auto* node = self->Find("SafeZone")) _safeZoneControl = node->GetComponent<Interface::Control>();
    if (!navigationBar)
        if (auto* node = self->Find("SafeZone/NavigationBar"))
            navigationBar = node->GetComponent<Interface::NavigationBar>();
    if (timepickViewTemplate && _safeZoneControl)
        if (auto* made = Interface::NavigationBar::InstantiateNamed(timepickViewTemplate, _safeZoneControl.get()))
            timepickView = made->sceneObject()->GetComponent<Interface::TimePickView>();
    if (!timepickView) timepickView = self->GetComponentInChildren<Interface::TimePickView>(true);
    _timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    // The limits of the clock now; a later change of them does not reach this panel.
    if (_timeProvider) {
        _minDate = _timeProvider->MinJd();
        _maxDate = _timeProvider->MaxJd();
    }
    if (timepickView) timepickView->SettingTime = [this] { return Confirm(); };
    else Engine::Debug::LogError("NewTimePickView.Awake: no time pick view");
    PanelExtensions::SetUpBar(navigationBar.get(), Localization::Localize("CALENDAR_CUSTOM_TIME"),
                              [this] { OnBackButtonPressed(); });
}

void NewTimePickView::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    if (!_timeProvider || !timepickView || !timepickView->timePicker) return;
    const Astronomy::AstroDate local(_timeProvider->Jd(), _timeProvider->TimeZone());
    timepickView->timePicker->Time({local.year, local.month, local.day, local.hour, local.minute});
}

bool NewTimePickView::Confirm() {
    auto* drums = timepickView ? timepickView->timePicker : nullptr;
    if (!drums || drums->IsAnimating()) return false;
    if (!_timeProvider) return false;
    const auto [year, month, day, hour, minute] = drums->Time();
    const Astronomy::AstroDate picked(year, month, day, hour, minute, 0, _timeProvider->TimeZone());
    _timeProvider->Jd(std::clamp(picked.jd, _minDate, _maxDate));
    _timeProvider->Now(false);
    OnTimeSelected.Raise();
    Close();
    return true;
}

void NewTimePickView::OnBackButtonPressed() {
    if (IsClosing()) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Close();
}

void NewTimePickView::Close() {
    if (auto* manager = ServiceInitializer::Instance<Navigation::NavigationManager>()) manager->Back();
    else Navigation::NavigationPanel::Close();
}

} // namespace Morvane::Noctilo::Menu
