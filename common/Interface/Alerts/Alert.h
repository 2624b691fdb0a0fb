#pragma once
#include <functional>
#include <string>

#include "common/Interface/Alerts/IPanelAnimation.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Panel.h"

namespace Morvane::Interface::Alerts {

// The modal message box: a title row, a message and up to two buttons inside
// a box, answering with one reply, the pressed button's node name ("ButtonOk",
// "ButtonCancel") or "ButtonBack". Its appearance is left to an IPanelAnimation
// on the same node; the panel's own slide or fade is not applied. Main thread.
class Alert : public Panel {
public:
    static constexpr const char* kButtonOk = "ButtonOk";
    static constexpr const char* kButtonCancel = "ButtonCancel";
    static constexpr const char* kButtonBack = "ButtonBack";

    std::function<void(const std::string& reply)> OnAlert;
    std::string type;
    Engine::Ref<SpriteText> alertTitle, alertText;
    Engine::Ref<Button> buttonOk;
    Engine::Ref<SpriteText> buttonOkCaption;
    Engine::Ref<Button> buttonCancel;
    Engine::Ref<SpriteText> buttonCancelCaption;
    Engine::Ref<Control> boxControl, titleControl, messageControl;
    bool ReportBack = false;
    float buttonWidthProportion = 0.3f;
    Engine::Vector2 initialTitleDesignSize, initialBoxDesignSize, initialTextBorderMax, initialTextBorderMin;
    float noTitleBorder = 10;
    bool fixAutoButtonOkWidth = true;
    // The least margin kept between the box and the alert's edges, per axis.
    Engine::Vector2 _boxOuterBorders;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayout() override;

    std::string Title() const;
    void Title(const std::string& text);
    std::string Text() const;
    void Text(const std::string& text);
    std::string OkTitle() const;
    void OkTitle(const std::string& text);
    std::string CancelTitle() const;
    void CancelTitle(const std::string& text);
    float AppearanceProgress() const { return _appearanceProgress; }
    void AppearanceProgress(float progress);

    // Hands the reply to OnAlert (whose owner closes the alert), or closes.
    virtual void CloseAction(const std::string& reply);
    // Closes without animation through the back-key path.
    void CloseImmediately();
    void OnBackButtonPressed() override;
    void WillOpen() override;
    void UpdateAppearanceProgress(float progress) override;
    bool NeedRedraw(float) override { return true; }
    virtual void UpdateLayout();
    // A rotation refits the box, though not while the box is still growing.
    virtual void OnOrientationChanged();
    virtual void UpdateInnerLayout();
    // The box at most X x Y points and at least bx, by inside the alert.
    virtual void SetAlertBoxSizes(float X, float Y, float bx, float by);
    bool NeedToInitBoxSizes() const { return _needToInitBoxSizes; }

    // The node or a descendant carries a Sprite or a Sprite9.
    static bool HasSpriteChildren(Control* control);

protected:
    IPanelAnimation* Animation() const { return alertAnimation; }
    bool AwakeComplete() const { return awakeComplete; }

    // A click on the OK or Cancel button: the click sound, then the reply of the button's name.
    virtual void PressButton(Button* button);

    bool _needToInitBoxSizes = true;
    bool _needUpdateInnerLayout = false;
    bool _needWaitForEndOfAnimation = false;

private:
    void Caption(SpriteText* caption, Button* button, const std::string& text, Button* other, bool fit);

    float _appearanceProgress = 0;
    bool awakeComplete = false;
    IPanelAnimation* alertAnimation = nullptr;
    int okSubscription_ = 0, cancelSubscription_ = 0;
    int orientationSubscription_ = 0;
};

} // namespace Morvane::Interface::Alerts
