/*
 * Runs the newsletter form as a set of windows over one group of controls. Fill builds the
 * controls, Start sets their texts and handlers, and Init makes the provider and opens the entry
 * window. A click then leads to the waiting window and the provider's Subscribe, and the answer
 * comes back through OnResponseReceived to the success or the error window. Only Entry and Retry
 * are kept in state_: waiting and success leave it alone and rely on the button being disabled or
 * hidden. Changes of window or orientation set _needLayout, and the next OnLayout does the
 * placing.
 */
#include "common/Interface/EmailSubscription/EmailSubscriptionView.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::EmailSubscription {

using Interface::Button;
using Interface::Control;
using Interface::EditText;
using Interface::Sprite9;
using Interface::SpriteText;

namespace {

std::string Text(const char* key) { return Localization::Localize(key, "common"); }

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Makes a named node under the parent with a T on it. Only the size is set here; anchors and
// borders are left to the caller.
template <class T>
T* Child(Engine::SceneObject* parent, const std::string& name, Engine::Vector2 design) {
    auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<T>();
    c->DesignSize = design;
    return c;
}

void ShowNode(Control* control, bool shown) {
    if (control) control->sceneObject()->SetActive(shown);
}

} // namespace

// --- the default template ------------------------------------------------------

EmailSubscriptionView* EmailSubscriptionView::Create(Engine::SceneObject* parent) {
    auto* node = Engine::SceneObject::Create("EmailSubscriptionView", parent);
    auto* view = node->AddComponent<EmailSubscriptionView>();
    Fill(view);
    return view;
}

void EmailSubscriptionView::Fill(EmailSubscriptionView* view) {
    auto* node = view->sceneObject();
    view->Anchor = {BOTH_SIDE, BOTH_SIDE};

    // The header holds the rows, so that they move with it between orientations.
    view->_head = Child<Control>(node, "Head", {320, 220});
    view->_head->Anchor = {BOTH_SIDE, CENTER};
    // The three arrays run in parallel: index i names a row and points at the two view members
    // that receive its controls, so their order must match.
    const char* names[] = {"Email", "FirstName", "LastName"};
    Control** bars[] = {&view->_emailEditBar, &view->_firstNameEditBar, &view->_lastNameEditBar};
    EditText** fields[] = {&view->_emailEditText, &view->_firstNameEditText, &view->_lastNameEditText};
    for (int i = 0; i < 3; ++i) {
        auto* bar = Child<Control>(view->_head->sceneObject(), std::string(names[i]) + "EditBar", {320, 40});
        // Top borders are the maximum side's: y grows upwards.
        bar->Anchor = {BOTH_SIDE, MAX_SIDE};
        bar->BorderMin = {16, 0};
        // Rows are 40 high and 48 apart, so their top borders are 8, 56 and 104 with gaps of 8
        // between them.
        bar->BorderMax = {16, 8.0f + 48.0f * static_cast<float>(i)};
        auto* fieldNode = Engine::SceneObject::Create(std::string(names[i]) + "EditText", bar->sceneObject());
        // The node stays inactive until the field has its sizes and placeholder, so the field is
        // complete when the node is switched on.
        fieldNode->SetActive(false);
        auto* field = fieldNode->AddComponent<EditText>();
        field->Anchor = {BOTH_SIDE, BOTH_SIDE};
        field->BorderMin = {10, 6};
        field->BorderMax = {10, 6};
        field->textSize = 16;
        auto* placeholder = Child<SpriteText>(fieldNode, "Placeholder", {280, 20});
        placeholder->Anchor = {BOTH_SIDE, CENTER};
        field->placeHolder = placeholder;
        fieldNode->SetActive(true);
        *bars[i] = bar;
        *fields[i] = field;
    }
    view->_description = Child<SpriteText>(view->_head->sceneObject(), "Description", {288, 44});
    view->_description->Anchor = {CENTER, MAX_SIDE};
    view->_description->SetHorizontalAlignment(SpriteText::HorizontalAlignment::Center);

    view->_buttons = Child<Control>(node, "Buttons", {320, 56});
    view->_buttons->Anchor = {BOTH_SIDE, MIN_SIDE};
    view->_buttons->BorderMin = {0, 12};
    view->_confirmButton = Child<Button>(view->_buttons->sceneObject(), "ConfirmButton", {200, 40});
    auto* normal = Child<Sprite9>(view->_confirmButton->sceneObject(), "Normal", {0, 0});
    normal->Anchor = {BOTH_SIDE, BOTH_SIDE};
    auto* pressed = Child<Sprite9>(view->_confirmButton->sceneObject(), "Pressed", {0, 0});
    pressed->Anchor = {BOTH_SIDE, BOTH_SIDE};
    pressed->sceneObject()->SetActive(false);
    view->_confirmButtomNormalSprite = normal;
    view->_confirmButtonPressedSprite = pressed;
    view->_confirmButton->SetButtonStates(normal->sceneObject(), pressed->sceneObject());
    view->_confirmButtonText = Child<SpriteText>(view->_confirmButton->sceneObject(), "Text", {180, 24});
    view->_confirmButtonText->SetHorizontalAlignment(SpriteText::HorizontalAlignment::Center);
    // Gives the label a depth of its own, apart from the sprites on the button.
    view->_confirmButtonText->transform()->SetLocalPosition({0, 0, -1});
}

// --- life --------------------------------------------------------------------

void EmailSubscriptionView::Start() {
    Control::Start();
    // A second Start would subscribe the handlers again and overwrite the text of whichever window
    // is showing.
    if (started_) return;
    started_ = true;
    // Fields start hidden; ShowEditBars and Shown switch them on through SetVisibility.
    for (EditText* field : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (field) field->SetVisibility(false);
    if (_emailEditText) _emailEditText->SetPlaceHolderText(Text("COMMON_EMAIL_SUBSCRIPTION_EMAIL_PLACEHOLDER"));
    if (_firstNameEditText)
        _firstNameEditText->SetPlaceHolderText(Text("COMMON_EMAIL_SUBSCRIPTION_FIRST_NAME_PLACEHOLDER"));
    if (_lastNameEditText)
        _lastNameEditText->SetPlaceHolderText(Text("COMMON_EMAIL_SUBSCRIPTION_LAST_NAME_PLACEHOLDER"));
    SetDescription(Text("COMMON_EMAIL_SUBSCRIPTION_DESCRIPTION"));
    SetButtonText(Text("COMMON_EMAIL_SUBSCRIPTION_BUTTON_CONFIRM"));
    if (_emailEditText)
        textSubscription_ = _emailEditText->OnTextChanged.Subscribe(
            [this](EditText* field, std::string text) { OnTextFieldChanged(field, text); });
    if (_confirmButton)
        clickSubscription_ = _confirmButton->OnButtonClick.Subscribe([this](Button* b) { OnButtonClick(b); });
    // The handler only marks the layout as stale; OnLayout reads the new screen size itself.
    if (Interface::Orientation::HasInstance())
        orientationSubscription_ =
            Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] { _needLayout = true; });
}

void EmailSubscriptionView::OnEnable() {
    Control::OnEnable();
    for (EditText* field : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (field) field->ReturnKey(EditText::Done);
}

void EmailSubscriptionView::OnDestroy() {
    // The provider lives on until the view object is freed, so an answer arriving in between would
    // still reach a handler that uses the destroyed controls.
    if (provider_) provider_->ResponseReceived.Unsubscribe(responseSubscription_);
    // The orientation source is shared and may already be gone when the view is destroyed. An id
    // of 0 means that Start never subscribed.
    if (orientationSubscription_ && Interface::Orientation::HasInstance())
        Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = 0;
    Control::OnDestroy();
}

// Can be called again to bring the form back to an empty entry window. The provider of the first
// call is kept together with its states, so different states passed later are not taken up.
void EmailSubscriptionView::Init(Service::Core::IServiceStates* states) {
    if (!provider_) {
        provider_ = std::make_unique<EmailSubscriptionProvider>(states);
        responseSubscription_ = provider_->ResponseReceived.Subscribe(
            [this](EmailSubscriptionProvider::Status status, std::optional<std::string> message) {
                OnResponseReceived(status, message);
            });
    }
    ShowEntryWindow();
    _needLayout = true;
}

// --- windows -----------------------------------------------------------------

void EmailSubscriptionView::ShowEntryWindow() {
    // Set before the texts are cleared, so a change event from the clearing is handled as in the
    // entry window. The button is disabled further down, after the clearing, and so ends up
    // disabled whatever the events did.
    state_ = SubscriptionState::Entry;
    ResetEditTexts();
    for (EditText* field : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (field && field->clearButton) field->clearButton->alpha = 0;
    ShowEditBars(true);
    ShowNode(_buttons, true);
    EnableConfirmButton(false);
    // The other windows replace the description, and the error window the button's label as well,
    // so both are written again here; the placeholders from Start stay.
    SetButtonText(Text("COMMON_EMAIL_SUBSCRIPTION_BUTTON_CONFIRM"));
    SetDescription(Text("COMMON_EMAIL_SUBSCRIPTION_DESCRIPTION"));
}

void EmailSubscriptionView::ShowWaitingWindow() {
    // Read before the rows are hidden, which empties nothing but the screen.
    const std::string email = _emailEditText ? Trim(_emailEditText->GetText()) : std::string();
    const std::string first = _firstNameEditText ? Trim(_firstNameEditText->GetText()) : std::string();
    const std::string last = _lastNameEditText ? Trim(_lastNameEditText->GetText()) : std::string();
    ShowEditBars(false);
    // state_ is still Entry here, so the disabled button is what keeps a second click from sending
    // again.
    EnableConfirmButton(false);
    SetDescription(Text("COMMON_EMAIL_SUBSCRIPTION_WAIT"));
    // Comes last, so that the waiting text cannot overwrite the window an answer opens. The values
    // are trimmed as IsEmailCorrect trims them, so the address sent is the one that was checked.
    if (provider_) provider_->Subscribe(email, first, last);
}

// Retry does not resend: the next click leads to ShowEntryWindow, which empties the fields, and
// the user fills them in again.
void EmailSubscriptionView::ShowErrorWindow(const std::string& message) {
    state_ = SubscriptionState::Retry;
    ShowEditBars(false);
    ShowNode(_buttons, true);
    EnableConfirmButton(true);
    SetButtonText(Text("COMMON_EMAIL_SUBSCRIPTION_BUTTON_RETRY"));
    SetDescription(message);
}

// With the button row hidden, Init is the way back to the entry form.
void EmailSubscriptionView::ShowSuccessWindow(const std::string& message) {
    ShowEditBars(false);
    ShowNode(_buttons, false);
    SetDescription(message);
}

// Switches the rows and the fields together, then moves the description to suit. In the default
// template the last row starts at 104 and is 40 high, so with an offset of 12 the description
// starts at 156, just below the rows; without them it starts at 24.
void EmailSubscriptionView::ShowEditBars(bool shown) {
    for (Control* bar : {_emailEditBar, _firstNameEditBar, _lastNameEditBar}) ShowNode(bar, shown);
    SetVisibility(shown);
    if (_description) {
        _description->BorderMax.y =
            shown && _lastNameEditBar
                ? _lastNameEditBar->BorderMax.y + _lastNameEditBar->DesignSize.y + _descriptionOffsetWithEditBars
                : _descriptionOffsetWithoutEditBars;
    }
    _needLayout = true;
}

// The tags are changed before the recolouring pass, which looks colours up by key over the whole
// button. The pressed sprite keeps its tag in both states. confirmEnabled_ repeats the state for
// OnButtonClick, which checks it apart from the button's own mouse control.
void EmailSubscriptionView::EnableConfirmButton(bool enabled) {
    confirmEnabled_ = enabled;
    if (_confirmButtonText)
        _confirmButtonText->colorTag =
            enabled ? _enabledConfirmButtomTextNormalColorTag : _disabledConfirmButtomTextNormalColorTag;
    if (_confirmButtomNormalSprite)
        _confirmButtomNormalSprite->colorTag =
            enabled ? _enabledConfirmButtomNormalColorTag : _disabledConfirmButtomNormalColorTag;
    if (_confirmButton) {
        Interface::UIUtils::ColorizeRecursively(_confirmButton->sceneObject(), [](const std::string& key) {
            return Interface::Styles::Instance().ColorByKey(key);
        });
        _confirmButton->MouseControl(enabled);
    }
}

void EmailSubscriptionView::SetDescription(const std::string& text) {
    if (_description) _description->Text(text);
}

void EmailSubscriptionView::SetButtonText(const std::string& text) {
    if (_confirmButtonText) _confirmButtonText->Text(text);
}

// --- fields and events ---------------------------------------------------------

void EmailSubscriptionView::SetVisibility(bool visible) {
    _editTextsIsActive = visible;
    for (EditText* field : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (field) field->SetVisibility(visible);
}

void EmailSubscriptionView::ResetEditTexts() {
    for (EditText* field : {_emailEditText, _firstNameEditText, _lastNameEditText})
        if (field) field->SetText("");
}

// The e-mail row's active flag serves as the record of whether the entry window is up, since
// ShowEditBars sets it. Closing clears the texts but keeps the window: a form closed on the error
// window shows it again when reopened, with the fields still hidden.
void EmailSubscriptionView::Shown(bool shown) {
    if (!shown) ResetEditTexts();
    // Fields come back only in the window that has them.
    SetVisibility(shown && _emailEditBar && _emailEditBar->sceneObject()->activeSelf());
}

void EmailSubscriptionView::OnTextFieldChanged(EditText* field, const std::string& text) {
    // Only the e-mail decides whether the form can be sent; the names may stay empty. Outside
    // Entry the change is ignored, or clearing the fields on closing would disable the retry
    // button.
    if (field != _emailEditText || state_ != SubscriptionState::Entry) return;
    EnableConfirmButton(EmailSubscriptionProvider::IsEmailCorrect(text));
}

void EmailSubscriptionView::OnButtonClick(Button*) {
    if (!confirmEnabled_) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    if (state_ == SubscriptionState::Retry) ShowEntryWindow();
    else ShowWaitingWindow();
}

void EmailSubscriptionView::OnResponseReceived(EmailSubscriptionProvider::Status status,
                                               const std::optional<std::string>& message) {
    const bool confirmed = status == EmailSubscriptionProvider::Status::Confirmed;
    // The server's message goes first, and the localized text stands in only when there is none; a
    // message that is present but empty is shown as it is.
    if (confirmed) ShowSuccessWindow(message.value_or(Text("COMMON_EMAIL_SUBSCRIPTION_CONFIRMED")));
    else ShowErrorWindow(message.value_or(Text("COMMON_EMAIL_SUBSCRIPTION_DEFAULT_ERROR_MESSAGE")));
    // Called after the switch, so the callback finds the form already in its final window.
    if (SubscriptionComplition) SubscriptionComplition(confirmed);
}

// --- layout --------------------------------------------------------------------

float EmailSubscriptionView::FreeSpace() {
    // With the default template in landscape, a height of 320 gives 320 - 8 - 156 - 68 = 88, where
    // 68 is the button row's 56 plus its border of 12. A missing control counts as 0.
    const float height = get_size(true).y;
    const float head = _head ? _head->BorderMax.y : 0;
    const float description = _description ? _description->BorderMax.y : 0;
    const float buttons = _buttons ? _buttons->DesignSize.y + _buttons->BorderMin.y : 0;
    return height - head - description - buttons;
}

void EmailSubscriptionView::OnLayout() {
    if (!_needLayout) return;
    // Cleared before the work, so a layout requested by CustomLayout is kept for the next pass.
    _needLayout = false;
    // A square screen counts as portrait.
    const bool portrait = Engine::Screen::height() >= Engine::Screen::width();
    if (_head) {
        _head->Anchor[1] = portrait ? CENTER : MAX_SIDE;
        // Must be set before FreeSpace is called below, which subtracts this border.
        _head->BorderMax.y = portrait ? _headOffsetInPortrait : _headOffsetInLandscape;
    }
    if (_description) {
        // Each pass starts again from the centred form, or a description stretched in landscape
        // would stay stretched after turning back to portrait.
        _description->Anchor[0] = CENTER;
        _description->BorderMin.x = _description->BorderMax.x = _descriptionBorderForCenter;
        // Stretched only when it does not fit: at a height of 260 the default template leaves 28
        // for a description 44 high, so it is anchored to both sides; at 320 it has 88 and stays
        // centred.
        if (!portrait && _description->DesignSize.y > FreeSpace()) {
            _description->Anchor[0] = BOTH_SIDE;
            _description->BorderMin.x = _description->BorderMax.x = _descriptionBorderForBothSide;
        }
    }
    // Runs last, so a derived form can adjust the finished placement.
    CustomLayout();
}

} // namespace Morvane::EmailSubscription
