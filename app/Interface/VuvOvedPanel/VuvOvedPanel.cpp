/*
 * Runs the panel around the list and its card, with a clock of its own that both share. Open hands
 * a template and a state to the navigation manager; Awake then builds the clock and connects bar,
 * list, card and backdrop through callbacks, and SetState sets the date and resets the list. A
 * date picked on the bar goes to the clock, whose change event updates the picker and the entries.
 * Closing works in steps, first the card and then the panel, and OnDestroy cuts the subscriptions
 * that could call back into the panel.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/ILocationProvider.h"
#include "sky/TimeManager.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo::VuvOved {

namespace {

// Gives null for a null root, a missing path or a missing component, so callers can assign the
// result and test it later.
template <class T>
T* ComponentAt(Engine::SceneObject* root, const char* path) {
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

VuvOvedPanel::VuvOvedPanel() {
    animationType = Navigation::AnimationType::Bottom;
    canBeMinimized = true;
}

VuvOvedPanel::~VuvOvedPanel() = default;

void VuvOvedPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedPanel>("Morvane.Noctilo.VuvOved.VuvOvedPanel")
        .Inherit<Interface::Panel>()
        .Field("_shadow", &VuvOvedPanel::_shadow)
        .Field("_navigationBar", &VuvOvedPanel::_navigationBar)
        .Field("_vuvOvedList", &VuvOvedPanel::_vuvOvedList)
        .Field("_vuvOvedControl", &VuvOvedPanel::_vuvOvedControl);
}

// True means that the request was handed to the manager, not that the panel is showing: a refusal
// arrives in the callback and is just logged. False means there was no manager or no template.
bool VuvOvedPanel::Open(bool isShortcut) {
    auto* manager = ServiceInitializer::Instance<Navigation::NavigationManager>();
    if (!manager) {
        Engine::Debug::LogError("VuvOvedPanel.Open: no navigation manager");
        return false;
    }
    auto original = Engine::Template::Load(kTemplatePath);
    if (!original) {
        Engine::Debug::LogError(std::string("VuvOvedPanel.Open: no template ") + kTemplatePath);
        return false;
    }
    // The template has to be registered before Open, which receives only the state.
    manager->SetPanelTemplate<VuvOvedPanel>(original);
    auto state = std::make_shared<VuvOvedPanelState>();
    state->IsShortcut = isShortcut;
    manager->Open(state, false, [](bool done) {
        if (!done) Engine::Debug::LogWarning("VuvOvedPanel.Open: the navigation stack refused the panel");
        else Engine::Debug::Log("VuvOvedPanel.Open: shown");
    });
    return true;
}

// Builds the clock before anything that uses it, then connects the parts. List and card do not get
// the clock here but in Init, on the first SetState.
void VuvOvedPanel::Awake() {
    Navigation::NavigationPanel::Awake();
    navigationManager_ = ServiceInitializer::Instance<Navigation::NavigationManager>();
    // The panel's own clock: live at first, at the manager's default range and without a speed limit.
    timeManager_ = std::make_unique<Sky::TimeManager>();
    // Set before the provider is attached, so the provider starts on a live clock.
    timeManager_->NowMode(true);
    timeProvider_ = sceneObject()->AddComponent<Sky::TimeProvider>();
    // Read at every call, so the panel's days follow the user's place.
    timeProvider_->Init(timeManager_.get(), []() -> const Astronomy::AstronomyTimeZoneInfo& {
        auto* places = ServiceInitializer::Instance<Sky::ILocationProvider>();
        return places ? places->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    });
    timeChangedId_ = timeProvider_->TimeChanged().Subscribe([this](double jdUtc) { OnTimeProviderTimeChanged(jdUtc); });
    if (navigationManager_)
        backFinishedId_ = navigationManager_->BackFinished.Subscribe(
            [this](Navigation::NavigationManager*, Navigation::INavigationPanel*, IPanelState*,
                   Navigation::INavigationPanel* newPanel, IPanelState*) {
                // Back onto this panel its entries still show their pictures, which would not load again.
                if (newPanel == static_cast<Navigation::INavigationPanel*>(this)) return;
                if (auto* list = _vuvOvedList.get()) list->UnloadResources();
                if (card_) card_->UnloadResources();
            });
    SetUpBar();
    if (auto* list = _vuvOvedList.get()) {
        // These two callbacks look up card_ at each call, so they also work with a card given
        // later through SetCard; without a card, a tap opens nothing.
        list->CardAnimating = [this] { return card_ && card_->IsAnimating(); };
        list->ExpandEntry = [this](int index, const std::shared_ptr<Sky::SkyObject>& skyObject, Interface::Control* row,
                                   VuvOvedListItem* entry) {
            if (card_) card_->Expand(index, skyObject, row, entry);
        };
    }
    if (auto* card = _vuvOvedControl.get()) {
        card->SetBackdrop(_shadow.get());
        SetCard(card);
        if (auto* list = _vuvOvedList.get()) {
            // Closes the loop between the two: the card reports its animation to the list, and the
            // list answers by showing or hiding the card and by sending new geometry after a
            // rebuild.
            card->StartEndAnimation = [list](bool start, bool expand) { list->OnStartEndAnimation(start, expand); };
            list->ShowCard = [card](bool show) { card->SetActive(show); };
            list->UpdateCardParams = [card](Interface::Control* row, VuvOvedListItem* entry) {
                card->UpdateAnimationParams(row, entry);
            };
        }
    }
    // A tap on the backdrop takes the same path as the back button, so with the card open it
    // closes the card and not the panel.
    if (_shadow) _shadow->OnButtonClick.Subscribe([this](Interface::Button*) { OnCloseButtonClick(); });
    // The bar, the backdrop and the card; the list colours its entries as it makes them.
    Interface::UIUtils::ColorizeRecursively(
        sceneObject(), [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
}

// Finds the bar's controls by name. A missing back button is logged and the date picker is still
// set up; a missing bar or picker ends the set-up, and the panel runs without date control.
void VuvOvedPanel::SetUpBar() {
    auto* bar = _navigationBar.get();
    if (!bar) {
        Engine::Debug::LogError("VuvOvedPanel.Awake: no navigation bar in the template");
        return;
    }
    // Comes before the lookups by name, as the bar may not have run its own set-up when the panel
    // wakes.
    bar->ForceInit();
    if (auto* back = bar->GetLeftControl<Interface::Button>("BackButton"))
        back->OnButtonClick.Subscribe([this](Interface::Button*) { OnCloseButtonClick(); });
    else Engine::Debug::LogError("VuvOvedPanel.Awake: no \"BackButton\" on the bar's left");
    datePicker_ = bar->GetRightControl<DatePicker>("DatePicker");
    auto* picker = datePicker_.get();
    if (!picker) {
        Engine::Debug::LogError("VuvOvedPanel.Awake: no \"DatePicker\" on the bar's right");
        return;
    }
    WireDatePicker(picker);
    dateChangedId_ =
        picker->DateChanged.Subscribe([this](double jdUtc, bool now) { OnDatePickerDateChanged(jdUtc, now); });
}

// Fills the picker's fields from its child nodes and links the buttons to its steps. Call it once
// per picker: a second call would subscribe again, and one tap on "Next" would then move two
// steps. A child that is not found leaves its field null and its button unlinked.
void VuvOvedPanel::WireDatePicker(DatePicker* picker) {
    if (!picker) return;
    auto* node = picker->sceneObject();
    picker->_dateText = ComponentAt<Interface::SpriteText>(node, "Date");
    picker->_prevButton = ComponentAt<Interface::Button>(node, "Prev");
    picker->_nextButton = ComponentAt<Interface::Button>(node, "Next");
    picker->_nowButton = ComponentAt<Interface::ButtonDisabled>(node, "Now");
    if (picker->_prevButton)
        picker->_prevButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnPrev(); });
    if (picker->_nextButton)
        picker->_nextButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnNext(); });
    if (picker->_nowButton)
        picker->_nowButton->OnButtonClick.Subscribe([picker](Interface::Button*) { picker->OnNow(); });
}

// Passes the clock on once, however often SetState runs. Together with SetCard it covers both
// orders: a card set earlier gets the clock here, one set later gets it there.
void VuvOvedPanel::Init() {
    if (init_) return;
    init_ = true;
    if (_vuvOvedList) _vuvOvedList->Init(timeProvider_.get());
    if (card_) card_->Init(timeProvider_.get());
}

void VuvOvedPanel::SetCard(IVuvOvedCard* card) {
    card_ = card;
    if (card_ && init_) card_->Init(timeProvider_.get());
}

Sky::ITimeProvider* VuvOvedPanel::Clock() const { return timeProvider_.get(); }

void VuvOvedPanel::SetState(std::shared_ptr<IPanelState> state, std::function<void()> ready) {
    auto* vuvOvedState = dynamic_cast<VuvOvedPanelState*>(state.get());
    if (!vuvOvedState) {
        Engine::Debug::LogError("VuvOvedPanel.SetState: not a Vuv Oved state");
        // The caller is still told that the panel is ready, so it is not left waiting; nothing
        // else in the panel changes.
        if (ready) ready();
        return;
    }
    Init();
    isShortcut_ = vuvOvedState->IsShortcut;
    auto* clock = timeProvider_.get();
    // The clock is set before the picker and the list, which take their date from it. A state
    // marked as now makes the clock live, any other fixes it at the stored date.
    if (clock) {
        if (vuvOvedState->IsNow()) clock->Now(true);
        else clock->Jd(vuvOvedState->CurrentJd());
    }
    // The backdrop starts fully clear, since the panel opens with the card closed.
    if (_shadow) _shadow->alpha = 0;
    // Set directly as well as through the clock's event, so the picker is right even if the date
    // did not change.
    if (datePicker_ && clock) datePicker_->SetState(clock->Jd());
    if (_vuvOvedList) _vuvOvedList->SetState();
    // The state is moved away here, so this call stays last.
    Navigation::NavigationPanel::SetState(std::move(state), std::move(ready));
}

Navigation::AnimationType VuvOvedPanel::AnimationType() const {
    // Overrides the constructor's choice: a panel opened from a shortcut fades in, otherwise it
    // slides from the bottom.
    return isShortcut_ ? Navigation::AnimationType::Alpha : Navigation::AnimationType::Bottom;
}

void VuvOvedPanel::OnBackButtonPressed() { OnCloseButtonClick(); }

// Shared by the bar's button, the backdrop and the system's back. The click sounds even when the
// request is then dropped.
void VuvOvedPanel::OnCloseButtonClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // A close request during the card's animation is dropped, not queued.
    if (card_ && card_->IsAnimating()) return;
    if (card_ && card_->IsShown()) {
        card_->Close();
        return;
    }
    if (navigationManager_) navigationManager_->Back();
}

void VuvOvedPanel::OnDatePickerDateChanged(double jdUtc, bool now) {
    auto* clock = timeProvider_.get();
    if (!clock) return;
    // For "now" the passed date is ignored and the clock runs live; otherwise the clock is set to
    // the date.
    if (now) clock->Now(true);
    else clock->Jd(jdUtc);
}

void VuvOvedPanel::OnTimeProviderTimeChanged(double jdUtc) {
    if (datePicker_) datePicker_->SetState(jdUtc);
}

void VuvOvedPanel::Unsubscribe() {
    // Each source is tested first, because a template may lack the picker and other parts may
    // already be gone during teardown.
    if (auto* clock = timeProvider_.get()) clock->TimeChanged().Unsubscribe(timeChangedId_);
    if (auto* picker = datePicker_.get()) picker->DateChanged.Unsubscribe(dateChangedId_);
    if (navigationManager_) navigationManager_->BackFinished.Unsubscribe(backFinishedId_);
    timeChangedId_ = dateChangedId_ = backFinishedId_ = 0;
    // With the manager forgotten, a late close request can no longer navigate back.
    navigationManager_ = nullptr;
}

void VuvOvedPanel::OnDestroy() {
    // Done before the base class tears down, while the clock and picker can still be reached
    // through their references.
    Unsubscribe();
    Navigation::NavigationPanel::OnDestroy();
}

} // namespace Morvane::Noctilo::VuvOved
