/*
 * Opens the night's screen and joins its date picker, its event view and the navigation stack.
 * Open registers the template and pushes a state; SetState turns that state's time into a local
 * day and requests its events, and a change in the picker takes the same path through SetPanelJd.
 * The view stays hidden until events are there, then is shown by alpha. Awake must have found the
 * child controls first, and a missing one is skipped. OnDestroy drops the subscriptions that
 * capture the panel.
 */
#include "app/Interface/DovUzevava/DovUzevavaPanel.h"

#include "app/Interface/DovUzevava/DovUzevavaView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/Navigation/PanelExtensions.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Objects/Sky/DezOdir.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo {

namespace {

// Looked up on each call and may be null, so callers test it.
Navigation::NavigationManager* Manager() { return ServiceInitializer::Instance<Navigation::NavigationManager>(); }

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

} // namespace

// One slot shared by the whole program. Callers assign through the returned reference, and an
// empty function leaves the sky button without effect.
std::function<void(const DovUzevavaPanel::CalendarEvent&, DovUzevavaPanel::BeforeSelect)>&
DovUzevavaPanel::SelectEvent() {
    static std::function<void(const CalendarEvent&, BeforeSelect)> select;
    return select;
}

bool DovUzevavaPanel::Open() {
    auto* manager = Manager();
    if (!manager) {
        Engine::Debug::LogError("DovUzevavaPanel.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("DovUzevavaPanel.Open: no template ") + kTemplatePath);
        return false;
    }
    // The template must be known to the manager before a state of this panel type is opened.
    manager->SetPanelTemplate<DovUzevavaPanel>(original);
    manager->Open(std::make_shared<DovUzevavaPanelState>());
    return true;
}

// Finds the parts by their paths in the template, so renaming a node there breaks the link here.
// Without a clock _timeProvider stays null and SetPanelJd takes times as they come. Without a bar
// the method stops early: the view is already wired, but there is no back button or picker.
void DovUzevavaPanel::Awake() {
    Navigation::NavigationPanel::Awake();
    auto* core = ServiceInitializer::Instance<DezOdir>();
    _timeProvider = core ? core->TimeProvider() : nullptr;
    auto* node = sceneObject();
    if (auto* n = node->Find("SafeZone/DovUzevava")) dovUzevava = n->GetComponent<DovUzevavaView>();
    if (auto* n = node->Find("SafeZone/NavigationBar")) dovUzevavaBar = n->GetComponent<Interface::NavigationBar>();
    if (dovUzevava) {
        eventsSubscription_ = dovUzevava->EventsReceived.Subscribe([this] { EnableDovUzevava(); });
        skySubscription_ =
            dovUzevava->OnSkyButtonClicked.Subscribe([this](const CalendarEvent& e) { OnSkyButtonClicked(e); });
    }
    if (!dovUzevavaBar) {
        Engine::Debug::LogError("DovUzevavaPanel.Awake: no bar in the template");
        return;
    }
    PanelExtensions::SetUpBar(dovUzevavaBar.get(), "", [this] {
        PlayClick();
        ClosePanel();
    });
    if (auto* picker = dovUzevavaBar->GetRightControl<DatePicker>("DatePicker")) {
        dayPicker = picker;
        // The picker is awake already: its parts from its template are wired here.
        using Interface::ControlExtensions;
        picker->_dateText = ControlExtensions::GetChild<Interface::SpriteText>(picker, "Date");
        picker->_prevButton = ControlExtensions::GetChild<Interface::Button>(picker, "Prev");
        picker->_nextButton = ControlExtensions::GetChild<Interface::Button>(picker, "Next");
        if (picker->_prevButton)
            picker->_prevButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnPrev(); });
        if (picker->_nextButton)
            picker->_nextButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnNext(); });
        // The id is kept because the handler captures this panel; OnDestroy must remove it before
        // the panel goes.
        dateSubscription_ =
            picker->DateChanged.Subscribe([this](double jdUtc, bool now) { OnDateChanged(jdUtc, now); });
    }
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ColorizeRecursively(dovUzevavaBar->sceneObject(),
                                            [&styles](const std::string& k) { return styles.ColorByKey(k); });
}

// An id of -1 means not subscribed, while 0 counts as a real id. Resetting the ids keeps a second
// call from unsubscribing twice.
void DovUzevavaPanel::OnDestroy() {
    if (dovUzevava) {
        if (eventsSubscription_ >= 0) dovUzevava->EventsReceived.Unsubscribe(eventsSubscription_);
        if (skySubscription_ >= 0) dovUzevava->OnSkyButtonClicked.Unsubscribe(skySubscription_);
    }
    if (dayPicker && dateSubscription_ >= 0) dayPicker->DateChanged.Unsubscribe(dateSubscription_);
    eventsSubscription_ = skySubscription_ = dateSubscription_ = -1;
    Navigation::NavigationPanel::OnDestroy();
}

void DovUzevavaPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    // A state of another type leaves the panel's date alone but still goes to the base class. The
    // date is set first, so the request is already out when the base class receives the ready
    // callback.
    if (auto own = std::dynamic_pointer_cast<DovUzevavaPanelState>(state)) {
        _state = own;
        SetPanelJd(own->CurrentJd());
    }
    Navigation::NavigationPanel::SetState(std::move(state), std::move(ready));
}

void DovUzevavaPanel::SetPanelJd(double jdUtc) {
    // Any moment of a day becomes that day's start in the observer's time zone, so 09:00 and 21:00
    // local time ask for the same events and leave the same _jd.
    const double day = _timeProvider ? Astronomy::TimeUtils::StartOfDay(jdUtc, _timeProvider->TimeZone()) : jdUtc;
    if (dovUzevava) dovUzevava->SubscribeAndRequest(day);
    _jd = day;
}

void DovUzevavaPanel::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    Layout(get_parent());
    // The picker shows _jd, so SetState has to run before the panel opens.
    if (dayPicker) dayPicker->SetState(_jd);
    UpdateDovUzevavaVisibility();
}

void DovUzevavaPanel::DidOpen() {
    Navigation::NavigationPanel::DidOpen();
    UpdateDovUzevavaVisibility();
}

void DovUzevavaPanel::DidClose() {
    Navigation::NavigationPanel::DidClose();
    // Hidden again, with the flag cleared, so that the next opening decides afresh whether there
    // is something to show.
    if (dovUzevava) dovUzevava->alpha = 0;
    _showDovUzevavaControl = false;
}

void DovUzevavaPanel::OnBackButtonPressed() {
    PlayClick();
    ClosePanel();
}

void DovUzevavaPanel::ClosePanel() {
    if (auto* manager = Manager()) manager->Back();
}

void DovUzevavaPanel::UpdateAppearanceProgress(float progress) { PanelExtensions::UpDownAppearance(this, progress); }

// Runs when the view reports events; the flag remembers this in case the panel is still opening.
void DovUzevavaPanel::EnableDovUzevava() {
    _showDovUzevavaControl = true;
    UpdateDovUzevavaVisibility();
}

// Only ever shows the view; hiding it is left to DidClose. IsEventsReceived covers a reopened
// panel whose events are already in, where no new EventsReceived need come.
void DovUzevavaPanel::UpdateDovUzevavaVisibility() {
    if (dovUzevava && (_showDovUzevavaControl || dovUzevava->IsEventsReceived())) dovUzevava->alpha = 1;
}

void DovUzevavaPanel::OnDateChanged(double jdUtc, bool) { SetPanelJd(jdUtc); }

void DovUzevavaPanel::OnSkyButtonClicked(const CalendarEvent& event) {
    auto& select = SelectEvent();
    if (!select) return;
    // The selector gets a step to run before it moves the sky: the panel is minimized and done
    // follows from the manager's callback, whatever its bool says. Without a manager done runs at
    // once, so the selection still goes on.
    select(event, [](std::function<void()> done) {
        if (auto* manager = Manager())
            manager->MinimizeTopPanel([done](bool) {
                if (done) done();
            });
        else if (done) done();
    });
}

// No fields are registered, since Awake finds the parts by path.
void DovUzevavaPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DovUzevavaPanel>("Morvane.Noctilo.DovUzevava.DovUzevavaPanel")
        .Inherit<Interface::Panel>();
}

} // namespace Morvane::Noctilo
