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

    void Awake() override;
    void OnDestroy() override;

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

    // The node or a descendant carries a Sprite or a Sprite9.
    static bool HasSpriteChildren(Control* control);

private:
    void PressButton(Button* button);
    void Caption(SpriteText* caption, Button* button, const std::string& text, Button* other, bool fit);

    float _appearanceProgress = 0;
    bool awakeComplete = false;
    IPanelAnimation* alertAnimation = nullptr;
    int okSubscription_ = 0, cancelSubscription_ = 0;
};

} // namespace Morvane::Interface::Alerts
