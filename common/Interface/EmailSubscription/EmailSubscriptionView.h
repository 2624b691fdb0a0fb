#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/EmailSubscription/EmailSubscriptionProvider.h"

namespace Morvane::Interface {
class Button;
class EditText;
class Sprite9;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::EmailSubscription {

// The newsletter form: e-mail, first and last name, a description and one
// button, walking through entry, waiting, success and retry. Its controls,
// offsets and colour keys come from its template (Create builds the default
// one); it only reads them. Main thread.
class EmailSubscriptionView : public Interface::Control {
public:
    enum class SubscriptionState { Entry = 0, Retry = 1 };

    Interface::Control* _head = nullptr;
    Interface::Control *_emailEditBar = nullptr, *_firstNameEditBar = nullptr, *_lastNameEditBar = nullptr;
    Interface::EditText *_emailEditText = nullptr, *_firstNameEditText = nullptr, *_lastNameEditText = nullptr;
    Interface::SpriteText* _description = nullptr;
    float _descriptionOffsetWithEditBars = 12, _descriptionOffsetWithoutEditBars = 24;
    float _headOffsetInPortrait = 0, _headOffsetInLandscape = 8;
    float _descriptionBorderForCenter = 16, _descriptionBorderForBothSide = 16;
    Interface::Control* _buttons = nullptr;
    Interface::Button* _confirmButton = nullptr;
    Interface::SpriteText* _confirmButtonText = nullptr;
    Interface::Sprite9 *_confirmButtomNormalSprite = nullptr, *_confirmButtonPressedSprite = nullptr;
    std::string _enabledConfirmButtomTextNormalColorTag = "EmailSubscriptionButtonText";
    std::string _disabledConfirmButtomTextNormalColorTag = "EmailSubscriptionButtonTextDisabled";
    std::string _enabledConfirmButtomNormalColorTag = "EmailSubscriptionButton";
    std::string _disabledConfirmButtomNormalColorTag = "EmailSubscriptionButtonDisabled";

    // Called with true on a confirmed subscription, false on an error.
    std::function<void(bool)> SubscriptionComplition;

    // The default template under the parent: every control above, made and
    // placed, without fonts or sprite materials, which the caller gives.
    static EmailSubscriptionView* Create(Engine::SceneObject* parent);
    // The same parts under a view already made, for forms of a derived type.
    static void Fill(EmailSubscriptionView* view);

    // Makes the provider on the first call; always starts at the entry window.
    void Init(Service::Core::IServiceStates* states);
    void Shown(bool shown);
    void SetVisibility(bool visible);
    void ResetEditTexts();
    float FreeSpace();
    virtual void CustomLayout() {}

    SubscriptionState State() const { return state_; }
    bool IsConfirmEnabled() const { return confirmEnabled_; }
    EmailSubscriptionProvider* Provider() const { return provider_.get(); }

    void OnTextFieldChanged(Interface::EditText* field, const std::string& text);
    void OnButtonClick(Interface::Button* button);
    void OnResponseReceived(EmailSubscriptionProvider::Status status, const std::optional<std::string>& message);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnLayout() override;

private:
    void ShowEntryWindow();
    void ShowWaitingWindow();
    void ShowErrorWindow(const std::string& message);
    void ShowSuccessWindow(const std::string& message);
    void ShowEditBars(bool shown);
    void EnableConfirmButton(bool enabled);
    void SetDescription(const std::string& text);
    void SetButtonText(const std::string& text);

    std::unique_ptr<EmailSubscriptionProvider> provider_;
    int responseSubscription_ = 0, textSubscription_ = 0, clickSubscription_ = 0, orientationSubscription_ = 0;
    bool started_ = false;
    SubscriptionState state_ = SubscriptionState::Entry;
    bool confirmEnabled_ = false;
    bool _needLayout = true;
    bool _editTextsIsActive = false;
};

} // namespace Morvane::EmailSubscription
